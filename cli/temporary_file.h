#pragma once
// A temporary file of a batch command in $TMPDIR (else /tmp), removed when
// the object goes, and also when the command is stopped by a signal
// meanwhile (RemoveOnInterrupt), so that no copy of standard input or of a
// picture is left.

#include <string>

class TemporaryFile {
public:
    // An empty, fresh file (mode 0600); "" as path() and errno set when
    // none can be made.
    explicit TemporaryFile(const char* purpose);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    int slot_ = -1;
};
