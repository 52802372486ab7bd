#pragma once
// What the batch commands share: the data file they are given ("-" being
// standard input), the start-up the main window would make before loading
// it, and the picture sent to standard output.

#include "cli/temporary_file.h"
#include "document/document.h"

#include <cstdint>
#include <memory>
#include <string>

inline constexpr int kBatchFailure = 1;
inline constexpr int kBatchUsageError = 2;

// Writes "vantrel: MESSAGE" on stderr and returns the status.
int ReportBatchFailure(int status, const std::string& message);
// The same with the hint to --help, for bad arguments.
int ReportUsageError(const std::string& message);

// The data file of a command line. The loader reads a file twice, which a
// pipe cannot give: standard input is copied into a temporary file first,
// removed with this object.
class BatchDataFile {
public:
    // The file (standard input's, for "-") is kept from every replacement
    // the command makes: no output, port or settings file may overwrite it.
    explicit BatchDataFile(std::string name);

    // The file to load; for "-", standard input read to its end. "" when
    // standard input cannot be read or copied: problem() says why.
    std::string pathToLoad();
    const std::string& problem() const { return problem_; }
    // The file as messages name it.
    std::string displayName() const { return name_ == "-" ? "standard input" : name_; }

private:
    std::string name_;
    std::unique_ptr<TemporaryFile> copy_;
    std::string problem_;
};

// Loads the file into the document's columns (new columns of currentKind).
// countResult as LoadDataFile gives it. On failure the reason is reported
// and the status returned; 0 when the file loaded.
int LoadBatchDataFile(BatchDataFile& file, int16_t* countResult = nullptr);

// The start of the export and print commands, as the program starts: the
// chart kind before the window, then a new main window's settings for a
// client area of width x height and the settings file, then the kind the
// columns get, then the file. 0, or the exit status of a reported failure.
int StartBatchDocument(BatchDataFile& file, int16_t width, int16_t height, ChartKind kind);

// Copies the file to standard output. "" or the reason it failed.
std::string CopyToStandardOutput(const std::string& path);
