#pragma once
// A temporary file of a batch command in $TMPDIR (else /tmp), removed when
// the object goes, and also when the command is stopped by a signal
// meanwhile (RemoveOnInterrupt), so that no copy of standard input or of a
// picture is left.

#include <string>
#include <system_error>

class TemporaryFile {
public:
    // An empty, fresh file (mode 0600); "" as path() and error() saying
    // why when none can be made.
    explicit TemporaryFile(const char* purpose);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& path() const { return path_; }
    std::error_code error() const { return error_; }

private:
    std::string path_;
    std::error_code error_;
    int slot_ = -1;
};
