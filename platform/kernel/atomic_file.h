#pragma once
// Replacing a file so that either the old or the new contents is there
// afterwards, never a mix, and nothing else changes:
// - the bytes go to a temporary file with a short name in the folder of the
//   file that is replaced (so a name of 255 bytes still works and the rename
//   is atomic), are flushed to disk, and the temporary file is renamed over it;
//   the folder is held open from the start, and the temporary file is
//   written only through the descriptor that created it (O_EXCL, O_NOFOLLOW);
// - a symbolic link stays a link: the chain of links is followed and the file
//   it ends at is replaced, in that file's folder. In a world-writable sticky
//   folder (/tmp) a link is followed only when the caller or the folder's
//   owner owns it, as the kernel follows links there; one planted by another
//   user is refused;
// - an existing file is replaced only when the caller may write it (root
//   may write any); the new file keeps its permission bits (0777: never
//   set-user-ID, set-group-ID or sticky), and its owner and group where the
//   caller may give them;
// - a new file gets 0666 less the umask;
// - a file kept from replacement (KeepFromReplacement) is refused;
// - a target that exists and is not a regular file (a folder, a device, a
//   FIFO) is refused and left alone;
// - the signals that end a process remove the temporary file; so does every
//   failure.

#include "platform/kernel/file_identity.h"

#include <filesystem>
#include <string_view>
#include <system_error>

// A file no replacement may write (the data file a command reads, however it
// was named, standard input included): ReplaceTarget and the replacement
// refuse it as FileError::SameAsInput.
void KeepFromReplacement(const FileIdentity& file);
// Ends one KeepFromReplacement of the file.
void AllowReplacement(const FileIdentity& file);

// The file a replace of path writes: path itself, or where its chain of
// symbolic links ends (which need not exist yet). An error when that exists
// and is not a regular file or may not be written, or the chain cannot or
// may not be followed.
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
    // The temporary file, open for writing, for writers of their own (which
    // write, seek and pwrite it, and leave closing it to commit()); -1 when
    // it could not be made. Open for reading too, for writers that read back.
    int descriptor() const { return fd_; }
    // The file that commit() replaces.
    const std::filesystem::path& target() const { return target_; }

    std::error_code write(std::string_view bytes);
    // A writer of its own that failed: nothing is committed.
    void fail(std::error_code error);
    // Flushes the temporary file and renames it over the target.
    std::error_code commit();

private:
    void removeTemporary();

    std::filesystem::path target_;
    std::string name_;       // the target's name in its folder
    std::string temporary_;  // the temporary file's name there
    int folder_ = -1;
    int fd_ = -1;
    int cleanupSlot_ = -1;
    std::error_code error_;
};

// Whether a file name is one a replacement gives its temporary file
// (".vt-" and eight letters or digits), for removing those of a killed run.
bool IsReplacementTemporaryName(std::string_view name);

// The whole replacement at once.
std::error_code ReplaceFileAtomically(const std::filesystem::path& path, std::string_view contents);
