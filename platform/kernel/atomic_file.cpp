#include "platform/kernel/atomic_file.h"

#include "platform/kernel/file_errors.h"
#include "platform/kernel/interrupt_cleanup.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <mutex>
#include <vector>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinks = 40;  // as the kernel follows them

std::error_code ErrorOf(int error) { return {error, std::system_category()}; }

std::error_code NotRegular(const struct stat& status)
{
    return S_ISDIR(status.st_mode) ? ErrorOf(EISDIR) : make_error_code(FileError::NotRegularFile);
}

// A bare file name has an empty parent path, which cannot be opened as a folder; "." stands for
// it.
fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// A descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

std::mutex keptMutex;
std::vector<FileIdentity> keptFiles;

bool Kept(const struct stat& status)
{
    const std::lock_guard lock(keptMutex);
    return std::find(keptFiles.begin(), keptFiles.end(), FileIdentity{status.st_dev, status.st_ino}) !=
           keptFiles.end();
}

// Where a chain of links ends: the folder, held open, and the name in it.
struct Resolved {
    Descriptor folder;
    fs::path path;     // folder and name, as messages and identity checks use it
    std::string name;  // empty when the path names no entry (ends in "/")
    bool exists = false;
    struct stat status {};
};

std::error_code ReadLink(int folder, const std::string& name, fs::path& destination)
{
    std::array<char, 4096> text;
    const ssize_t length = ::readlinkat(folder, name.c_str(), text.data(), text.size());
    if (length < 0) return LastSystemError();
    if (static_cast<size_t>(length) == text.size()) return ErrorOf(ENAMETOOLONG);
    destination = fs::path(std::string(text.data(), static_cast<size_t>(length)));
    return {};
}

// The kernel's rule for links in shared folders: in a folder anyone may
// write and only owners may delete from (sticky), a link is followed only
// when it belongs to the follower or to the folder's owner. The rename
// happens in the folder the chain ends in, where the kernel never looks.
bool MayFollow(int folder, const struct stat& link)
{
    struct stat status {};
    if (::fstat(folder, &status) != 0) return false;
    const bool shared = (status.st_mode & S_ISVTX) && (status.st_mode & S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == status.st_uid;
}

// Follows the chain of links from path. A folder that does not exist is
// not an error here (resolved.folder stays closed): making the file says so.
std::error_code Resolve(const fs::path& path, Resolved& resolved)
{
    fs::path current = path;
    for (int links = 0; links <= kMaxLinks; ++links) {
        resolved.folder = Descriptor();
        resolved.exists = false;
        resolved.name.clear();
        resolved.path = current;
        const fs::path name = current.filename();
        if (name.empty() || name == "." || name == "..") {
            // A folder's name, not a file's.
            struct stat status {};
            if (::stat(current.c_str(), &status) == 0) return NotRegular(status);
            return errno == ENOENT ? ErrorOf(EISDIR) : LastSystemError();
        }
        resolved.name = name.native();
        resolved.folder = Descriptor(::open(FolderOf(current).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (resolved.folder.get() < 0) return errno == ENOENT ? std::error_code{} : LastSystemError();
        struct stat& status = resolved.status;
        if (::fstatat(resolved.folder.get(), resolved.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT ? std::error_code{} : LastSystemError();
        resolved.exists = true;
        if (S_ISREG(status.st_mode)) {
            if (Kept(status)) return FileError::SameAsInput;
            // As cp decides: the caller's own right to write the file (root's
            // is always there, read-only file systems aside).
            if (::faccessat(resolved.folder.get(), resolved.name.c_str(), W_OK, AT_EACCESS) != 0)
                return LastSystemError();
            return {};
        }
        if (!S_ISLNK(status.st_mode)) return NotRegular(status);
        if (!MayFollow(resolved.folder.get(), status)) return FileError::ForeignSharedLink;
        fs::path destination;
        if (std::error_code error = ReadLink(resolved.folder.get(), resolved.name, destination)) return error;
        current = destination.is_absolute() ? destination : FolderOf(current) / destination;
    }
    return ErrorOf(ELOOP);
}

constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::string_view kTemporaryPrefix = ".vt-";
constexpr std::size_t kTemporaryLetters = 8;

// A new file in the folder, created with 0666 so the umask (or the folder's
// default ACL) applies as to any new file. The name is short on purpose.
int CreateTemporaryIn(int folder, std::string& name)
{
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = kTemporaryPrefix;
        for (std::size_t i = 0; i < kTemporaryLetters; ++i)
            name += kLetters[pick(random)];
        const int fd =
            ::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// The replaced file's owner and group where the caller may give them (root
// may; anyone may give a group they belong to), then its permission bits
// without set-ID or sticky bits. Only the mode is required.
std::error_code KeepOwnerAndMode(int fd, const struct stat& existing)
{
    // Neither change is required, so a refusal of the second is not an error.
    const bool ownerKept = ::fchown(fd, existing.st_uid, existing.st_gid) == 0 ||
                           ::fchown(fd, static_cast<uid_t>(-1), existing.st_gid) == 0;
    static_cast<void>(ownerKept);
    return ::fchmod(fd, existing.st_mode & 0777) == 0 ? std::error_code{} : LastSystemError();
}

// The rename itself is durable once the folder is flushed; a folder that
// cannot be flushed does not undo the replacement, so its result is not used.
void FlushFolder(int folder)
{
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool IsReplacementTemporaryName(std::string_view name)
{
    if (name.size() != kTemporaryPrefix.size() + kTemporaryLetters || !name.starts_with(kTemporaryPrefix)) return false;
    return name.substr(kTemporaryPrefix.size()).find_first_not_of(kLetters) == std::string_view::npos;
}

void KeepFromReplacement(const FileIdentity& file)
{
    const std::lock_guard lock(keptMutex);
    keptFiles.push_back(file);
}

void AllowReplacement(const FileIdentity& file)
{
    const std::lock_guard lock(keptMutex);
    if (const auto found = std::find(keptFiles.begin(), keptFiles.end(), file); found != keptFiles.end())
        keptFiles.erase(found);
}

std::error_code ReplaceTarget(const fs::path& path, fs::path& target)
{
    Resolved resolved;
    const std::error_code error = Resolve(path, resolved);
    target = resolved.path;
    return error;
}

AtomicFileReplacement::AtomicFileReplacement(const fs::path& path)
{
    Resolved resolved;
    error_ = Resolve(path, resolved);
    target_ = resolved.path;
    if (error_) return;
    if (resolved.folder.get() < 0) {
        error_ = ErrorOf(ENOENT);
        return;
    }
    name_ = resolved.name;
    folder_ = resolved.folder.release();
    {
        const InterruptsHeld held;  // until the new file is noted for removal
        fd_ = CreateTemporaryIn(folder_, temporary_);
        if (fd_ < 0) {
            error_ = LastSystemError();
            temporary_.clear();
            return;
        }
        cleanupSlot_ = RemoveOnInterrupt(FolderOf(target_) / temporary_);
    }
    if (resolved.exists && (error_ = KeepOwnerAndMode(fd_, resolved.status))) removeTemporary();
}

AtomicFileReplacement::~AtomicFileReplacement()
{
    removeTemporary();
    if (folder_ >= 0) ::close(folder_);
}

void AtomicFileReplacement::removeTemporary()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlinkat(folder_, temporary_.c_str(), 0);
    temporary_.clear();
    ForgetTemporaryFile(cleanupSlot_);
    cleanupSlot_ = -1;
}

std::error_code AtomicFileReplacement::write(std::string_view bytes)
{
    if (!error_ && fd_ < 0) error_ = ErrorOf(EBADF);
    if (!error_ && !WriteAll(fd_, bytes)) error_ = LastSystemError();
    return error_;
}

void AtomicFileReplacement::fail(std::error_code error)
{
    if (!error_) error_ = error ? error : ErrorOf(EIO);
}

std::error_code AtomicFileReplacement::commit()
{
    if (!error_ && fd_ < 0) error_ = ErrorOf(EBADF);
    if (error_) {
        removeTemporary();
        return error_;
    }
    // close() is where a network or quota file system may report a failed write.
    const int fd = fd_;
    fd_ = -1;
    if (::fsync(fd) != 0) error_ = LastSystemError();
    if (::close(fd) != 0 && !error_) error_ = LastSystemError();
    if (!error_ && ::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) != 0) error_ = LastSystemError();
    if (error_) {
        removeTemporary();
        return error_;
    }
    ForgetTemporaryFile(cleanupSlot_);
    cleanupSlot_ = -1;
    temporary_.clear();
    FlushFolder(folder_);
    return {};
}

std::error_code ReplaceFileAtomically(const fs::path& path, std::string_view contents)
{
    AtomicFileReplacement replacement(path);
    // The result can be dropped because commit() returns the same stored error.
    replacement.write(contents);
    return replacement.commit();
}
