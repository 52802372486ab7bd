#pragma once
// What the batch commands share: the data file they are given ("-" being
// standard input), the start-up the main window would make before loading
// it, and the picture sent to standard output.

#include "cli/problem.h"
#include "cli/temporary_file.h"
#include "document/document.h"

#include <cstdint>
#include <memory>
#include <string>

// The data file of a command line. The loader reads a file twice, which a
// pipe cannot give: standard input is copied into a temporary file first,
// removed with this object.
class BatchDataFile {
public:
    explicit BatchDataFile(std::string name) : name_(std::move(name)) {}

    // Makes the file ready to load: for "-", standard input read to its end
    // into the copy. A problem when standard input cannot be read or copied.
    Problem prepare();
    // The file to load, once prepared.
    const std::string& path() const { return copy_ ? copy_->path() : name_; }
    // The file as messages name it.
    std::string displayName() const { return name_ == "-" ? "standard input" : name_; }

private:
    std::string name_;
    std::unique_ptr<TemporaryFile> copy_;
};

// Loads the file into the document's columns (new columns of currentKind);
// ragged, when given, says whether the rows differ in length. A problem
// when it does not load (the document is then empty).
Problem LoadBatchDataFile(BatchDataFile& file, bool* ragged = nullptr);

// The start of the export and print commands, as the program starts: the
// chart kind before the window, then a new main window's settings for a
// client area of width x height and the settings file, then the kind the
// columns get, then the file.
Problem StartBatchDocument(BatchDataFile& file, int16_t width, int16_t height, ChartKind kind);

// Copies the file to standard output.
Problem CopyToStandardOutput(const std::string& path);
