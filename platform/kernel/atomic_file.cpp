/*
 * Replaces a file by way of a temporary neighbour that is renamed into place once its bytes are
 * flushed. ReplaceTarget resolves links to the file really meant, the constructor creates the
 * temporary file beside it, write() appends, and commit() flushes, closes and renames. The first
 * error stays in error_: later writes do nothing but return it, and commit() then removes the
 * temporary file instead of renaming it. fd_, temporary_ and cleanupSlot_ together say what is
 * left to clean up, and removal resets all three so that it can run again.
 */
#include "platform/kernel/atomic_file.h"

#include "platform/kernel/file_errors.h"
#include "platform/kernel/interrupt_cleanup.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinks = 40;  // as the kernel follows them

std::error_code ErrorOf(int error) { return {error, std::system_category()}; }

std::error_code NotRegular(const struct stat& status)
{
    return S_ISDIR(status.st_mode) ? ErrorOf(EISDIR) : make_error_code(FileError::NotRegularFile);
}

std::error_code ReadLink(const fs::path& link, fs::path& destination)
{
    std::array<char, 4096> text;
    const ssize_t length = ::readlink(link.c_str(), text.data(), text.size());
    if (length < 0)
        return LastSystemError();
    // readlink() cuts a long text off without an error, so a full buffer may hold only part of it.
    // The longest destination accepted is therefore 4095 bytes.
    if (static_cast<size_t>(length) == text.size())
        return ErrorOf(ENAMETOOLONG);
    destination = fs::path(std::string(text.data(), static_cast<size_t>(length)));
    return {};
}

// A bare file name has an empty parent path, which cannot be opened as a folder; "." stands for
// it.
fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// A new file beside target, created with 0666 so the umask (or the folder's
// default ACL) applies as to any new file. The name is short on purpose.
int CreateTemporaryBeside(const fs::path& target, fs::path& temporary)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    // sizeof counts the closing zero and the upper bound is inclusive: 62 letters give 63 - 2 =
    // 61, the index of the last one.
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = ".vt-";
        for (int i = 0; i < 8; ++i)
            name += kLetters[pick(random)];
        temporary = FolderOf(target) / name;
        // O_EXCL fails on a name that is taken, so an existing file is never opened or cut short.
        // Only that failure is worth another name; others go back at once with errno set.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        // write() may take only part of the bytes: if 4 of 10 are taken, the loop goes on with the
        // other 6.
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// The rename itself is durable once the folder is flushed; a folder that
// cannot be flushed does not undo the replacement, so its result is not used.
void FlushFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::error_code ReplaceTarget(const fs::path& path, fs::path& target)
{
    target = path;
    // Up to 40 links are followed, and the extra round looks at what the last of them leads to;
    // one more link there gives ELOOP.
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat status {};
        // lstat() sees the link itself, where stat() would hide the chain. A missing file is a
        // valid end, since the replacement may create it.
        if (::lstat(target.c_str(), &status) != 0)
            return errno == ENOENT ? std::error_code{} : LastSystemError();
        if (S_ISREG(status.st_mode))
            return {};
        if (!S_ISLNK(status.st_mode))
            return NotRegular(status);
        fs::path destination;
        if (std::error_code error = ReadLink(target, destination))
            return error;
        // A relative destination counts from the link's own folder, not the current one: data/a
        // pointing to b gives data/b.
        target = destination.is_absolute() ? destination : FolderOf(target) / destination;
    }
    return ErrorOf(ELOOP);
}

AtomicFileReplacement::AtomicFileReplacement(const fs::path& path)
{
    if ((error_ = ReplaceTarget(path, target_)))
        return;
    struct stat existing {};
    const bool replacing = ::lstat(target_.c_str(), &existing) == 0;
    {
        const InterruptsHeld held;  // until the new file is noted for removal
        fd_ = CreateTemporaryBeside(target_, temporary_);
        if (fd_ < 0) {
            error_ = LastSystemError();
            temporary_.clear();
            return;
        }
        cleanupSlot_ = RemoveOnInterrupt(temporary_);
    }
    // The replaced file's permission bits, without set-ID or sticky bits.
    if (replacing && ::fchmod(fd_, existing.st_mode & 0777) != 0) {
        // The error is taken before removeTemporary(), whose system calls may change errno.
        error_ = LastSystemError();
        removeTemporary();
    }
}

AtomicFileReplacement::~AtomicFileReplacement() { removeTemporary(); }

void AtomicFileReplacement::removeTemporary()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    // The file goes before its cleanup slot is given up, so that an interrupt in between still
    // finds it noted.
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
    ForgetTemporaryFile(cleanupSlot_);
    cleanupSlot_ = -1;
}

std::error_code AtomicFileReplacement::write(std::string_view bytes)
{
    // No descriptor and no error means that commit() has already succeeded; a late write gets
    // EBADF and does not touch the new file.
    if (!error_ && fd_ < 0)
        error_ = ErrorOf(EBADF);
    if (!error_ && !WriteAll(fd_, bytes))
        error_ = LastSystemError();
    return error_;
}

std::error_code AtomicFileReplacement::commit()
{
    if (!error_ && fd_ < 0)
        error_ = ErrorOf(EBADF);
    if (error_) {
        removeTemporary();
        return error_;
    }
    // close() is where a network or quota file system may report a failed write.
    const int fd = fd_;
    // Cleared before the close, so that removeTemporary() cannot close the same number again after
    // it may have been given to another file.
    fd_ = -1;
    const bool flushed = ::fsync(fd) == 0;
    if (!flushed)
        error_ = LastSystemError();
    if (::close(fd) != 0 && !error_)
        error_ = LastSystemError();
    // The rename waits for a successful flush and close; done earlier, it could put a file with
    // missing data in the old one's place.
    if (!error_ && ::rename(temporary_.c_str(), target_.c_str()) != 0)
        error_ = LastSystemError();
    if (error_) {
        removeTemporary();
        return error_;
    }
    // The temporary name now belongs to nothing, so the slot and the path are cleared and the
    // destructor finds nothing to remove.
    ForgetTemporaryFile(cleanupSlot_);
    cleanupSlot_ = -1;
    temporary_.clear();
    FlushFolder(FolderOf(target_));
    return {};
}

std::error_code ReplaceFileAtomically(const fs::path& path, std::string_view contents)
{
    AtomicFileReplacement replacement(path);
    // The result can be dropped because commit() returns the same stored error.
    replacement.write(contents);
    return replacement.commit();
}
