#pragma once
// Replacing a file so that either the old or the new contents is there
// afterwards, never a mix, and nothing else changes:
// - the bytes go to a temporary file with a short name in the folder of the
//   file that is replaced (so a name of 255 bytes still works and the rename
//   is atomic), are flushed to disk, and the temporary file is renamed over it;
// - a symbolic link stays a link: the chain of links is followed and the file
//   it ends at is replaced, in that file's folder;
// - a new file gets 0666 less the umask; a replaced file keeps its permission
//   bits (0777: never set-user-ID, set-group-ID or sticky);
// - a target that exists and is not a regular file (a folder, a device, a
//   FIFO) is refused and left alone;
// - SIGINT and SIGTERM remove the temporary file; so does every failure.

#include <filesystem>
#include <string_view>
#include <system_error>

// The file a replace of path writes: path itself, or where its chain of
// symbolic links ends (which need not exist yet). An error when that exists
// and is not a regular file, or the chain cannot be followed.
std::error_code ReplaceTarget(const std::filesystem::path& path, std::filesystem::path& target);

class AtomicFileReplacement {
public:
    // Makes the temporary file; see error().
    explicit AtomicFileReplacement(const std::filesystem::path& path);
    // Removes the temporary file unless it was committed.
    ~AtomicFileReplacement();
    AtomicFileReplacement(const AtomicFileReplacement&) = delete;
    AtomicFileReplacement& operator=(const AtomicFileReplacement&) = delete;

    // Why the temporary file could not be made, or the first write failed.
    std::error_code error() const { return error_; }
    // The temporary file, for writers that open it by name (its inode stays).
    const std::filesystem::path& temporaryPath() const { return temporary_; }
    // The file that commit() replaces.
    const std::filesystem::path& target() const { return target_; }

    std::error_code write(std::string_view bytes);
    // Flushes the temporary file and renames it over the target.
    std::error_code commit();

private:
    void removeTemporary();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    int cleanupSlot_ = -1;
    std::error_code error_;
};

// The whole replacement at once.
std::error_code ReplaceFileAtomically(const std::filesystem::path& path, std::string_view contents);
