/*
 * Writes bytes to a file descriptor and remembers the first failure, after which write() and
 * finish() keep returning false. An owned descriptor is closed by finish(), or by the destructor
 * if finish() was not called.
 */
#include "platform/gdi/byte_sink.h"

#include "platform/kernel/file_errors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace gdi {

FileSink::FileSink(const char* path)
    : descriptor_(::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666))
{
    if (descriptor_ < 0) error_ = LastSystemError();
}

void FileSink::fail(std::error_code error)
{
    failed_ = true;
    error_ = error;
}

FileSink::~FileSink()
{
    if (owned_ && descriptor_ >= 0) ::close(descriptor_);
}

bool FileSink::write(std::string_view bytes)
{
    // error_ still holds the reason the open failed.
    if (descriptor_ < 0) failed_ = true;
    // A write may take part of the bytes: if 4 of 10 go out, the loop continues with the other 6.
    while (!failed_ && !bytes.empty()) {
        const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A result of 0 sets no errno, so EIO stands for it.
            fail(written == 0 ? std::error_code(EIO, std::system_category()) : LastSystemError());
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return !failed_;
}

bool FileSink::finish()
{
    if (descriptor_ < 0) return false;
    if (!owned_) return !failed_;
    if (!failed_ && ::fsync(descriptor_) != 0) fail(LastSystemError());
    if (::close(descriptor_) != 0 && !failed_) fail(LastSystemError());
    // Keeps the destructor from closing the descriptor again.
    descriptor_ = -1;
    return !failed_;
}

}  // namespace gdi
