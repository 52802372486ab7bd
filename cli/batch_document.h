#pragma once
// What the batch commands share: the data file they are given ("-" being
// standard input), the start-up the main window would make before loading
// it, and the picture sent to standard output.

#include "cli/problem.h"
#include "cli/temporary_file.h"
#include "platform/kernel/file_identity.h"
#include "document/document.h"
#include "platform/gdi/gdi_types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The data file of a command line. The loader reads a file twice, which a
// pipe cannot give: standard input is copied into a temporary file first,
// removed with this object.
class BatchDataFile {
public:
    // The file (standard input's, for "-") is kept from every replacement
    // while this object lives: no output, port or settings file may
    // overwrite it.
    // quiet: no warnings about the file or the settings on stderr.
    explicit BatchDataFile(std::string name, bool quiet = false);
    ~BatchDataFile();
    BatchDataFile(const BatchDataFile&) = delete;
    BatchDataFile& operator=(const BatchDataFile&) = delete;

    // Makes the file ready to load: for "-", standard input read to its end
    // into the copy. A problem when standard input cannot be read or copied.
    Problem prepare();
    // The file to load, once prepared.
    const std::string& path() const { return copy_ ? copy_->path() : name_; }
    // The file as messages name it.
    std::string displayName() const { return name_ == "-" ? "standard input" : name_; }
    bool quiet() const { return quiet_; }

private:
    std::string name_;
    bool quiet_;
    std::optional<FileIdentity> kept_;
    std::unique_ptr<TemporaryFile> copy_;
};

// Loads the file into the document's columns (new columns of currentKind);
// ragged, when given, says whether the rows differ in length. A problem
// when it does not load (the document is then empty).
Problem LoadBatchDataFile(BatchDataFile& file, bool* ragged = nullptr);

// The start of the export and print commands, as the main window starts:
// a new main window's settings and the settings file, then the file, its
// columns of `kind`. The plot rectangle is the caller's: nothing here
// reads it, and it goes with the size the picture is drawn at
// (SetBatchClientArea, just before drawing).
Problem StartBatchDocument(BatchDataFile& file, ChartKind kind);

// The client area a batch command draws for, as the window's would be: the
// plot rectangle of the document set for it. The picture is drawn at the
// same rectangle.
void SetBatchClientArea(const RECT& client);

// Copies the file to standard output.
Problem CopyToStandardOutput(const std::string& path);
