#include "platform/gdi/byte_sink.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace gdi {

FileSink::FileSink(const char* path)
    : descriptor_(::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666))
{
}

FileSink::~FileSink()
{
    if (descriptor_ >= 0) ::close(descriptor_);
}

bool FileSink::write(std::string_view bytes)
{
    if (descriptor_ < 0) failed_ = true;
    while (!failed_ && !bytes.empty()) {
        const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            failed_ = true;
            error_ = written == 0 ? EIO : errno;
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return !failed_;
}

bool FileSink::finish()
{
    if (descriptor_ < 0) return false;
    if (!failed_ && ::fsync(descriptor_) != 0) {
        failed_ = true;
        error_ = errno;
    }
    if (::close(descriptor_) != 0 && !failed_) {
        failed_ = true;
        error_ = errno;
    }
    descriptor_ = -1;
    if (failed_) errno = error_ ? error_ : EIO;
    return !failed_;
}

}  // namespace gdi
