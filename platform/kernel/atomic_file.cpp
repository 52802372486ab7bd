#include "platform/kernel/atomic_file.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Owns a file descriptor; closes it unless released.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and reports the result, which a write must not ignore.
    bool close()
    {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace

bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view contents)
{
    std::string temporaryName = path.string() + ".XXXXXX";
    FileDescriptor file{::mkostemp(temporaryName.data(), O_CLOEXEC)};
    if (file.get() < 0)
        return false;

    struct stat existing {};
    bool written = (::stat(path.c_str(), &existing) != 0 ||
                    ::fchmod(file.get(), existing.st_mode & 07777) == 0) &&
                   WriteAll(file.get(), contents) && ::fsync(file.get()) == 0;
    written = file.close() && written;
    if (!written || ::rename(temporaryName.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(temporaryName.c_str());
        errno = error;
        return false;
    }
    return true;
}
