#include "data/data_file_reader.h"

#include "data/load_stop.h"
#include "platform/kernel/byte_order_mark.h"
#include "platform/kernel/file_errors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kBufferSize = 256 * 1024;  // well above one line piece
constexpr char kEndOfFile = 26;             // Ctrl+Z

}  // namespace

DataFileReader::DataFileReader(const std::string& fileName, const std::optional<FileIdentity>& expected)
    // O_NONBLOCK: opening a FIFO without a writer must not wait for one.
    : fd_(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)), buffer_(std::make_unique<char[]>(kBufferSize))
{
    if (fd_ < 0) {
        Fail(LastSystemError());
        return;
    }
    struct stat status {};
    if (::fstat(fd_, &status) != 0) {
        Fail(LastSystemError());
        return;
    }
    if (S_ISDIR(status.st_mode)) {
        Fail(std::error_code(EISDIR, std::system_category()));
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        Fail(FileError::NotRegularFile);
        return;
    }
    identity_ = FileIdentity{status.st_dev, status.st_ino};
    text_.emplace(fd_, kLinePieceLimit);
    if (expected && expected != identity_)
        Fail(FileError::ChangedWhileRead);
}

void DataFileReader::Fail(std::error_code error)
{
    error_ = error;
    errno = ErrnoOf(error);
    endOfInput_ = true;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

// A load asked to stop fails here, before its next read.
bool DataFileReader::StopAsked()
{
    if (!LoadStopRequested())
        return false;
    Fail(std::make_error_code(std::errc::operation_canceled));
    return true;
}

// At the start of the file: false (and the reader failed) for UTF-16 text.
bool DataFileReader::SkipByteOrderMark()
{
    switch (ByteOrderMarkOf(std::string_view(buffer_.get(), end_))) {
    case ByteOrderMark::Utf16: Fail(FileError::Utf16Text); return false;
    case ByteOrderMark::Utf8: begin_ = kUtf8MarkSize; return true;
    case ByteOrderMark::None: return true;
    }
    return true;
}

DataFileReader::~DataFileReader()
{
    if (fd_ >= 0) {
        int savedErrno = errno;  // callers report the errno of a failed read
        ::close(fd_);
        errno = savedErrno;
    }
}

// The fresh bytes read, cut at the Ctrl+Z found among them, which ends the
// input.
ssize_t DataFileReader::EndAtControlZ(ssize_t count, std::size_t controlZAt)
{
    if (controlZAt == SparseFileText::kNoMark)
        return count;
    endOfInput_ = true;
    return static_cast<ssize_t>(controlZAt);
}

// Reads the next bytes of the text into `into`, the input ending at a
// Ctrl+Z: how many, 0 at the end, -1 when the read failed or the load was
// asked to stop. A large request may be read in up to `parts` parts side by
// side (see SparseFileText::Read).
ssize_t DataFileReader::ReadFresh(char* into, size_t capacity, int parts)
{
    if (StopAsked())
        return -1;
    std::size_t controlZAt = SparseFileText::kNoMark;
    const ssize_t count = text_->Read(into, capacity, parts, kEndOfFile, controlZAt);
    if (count < 0) {
        Fail(LastSystemError());
        return -1;
    }
    if (count == 0) {
        endOfInput_ = true;
        return 0;
    }
    return EndAtControlZ(count, controlZAt);
}

bool DataFileReader::Refill()
{
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    const ssize_t count = ReadFresh(buffer_.get() + end_, kBufferSize - end_);
    if (count <= 0)
        return count == 0;
    end_ += static_cast<size_t>(count);
    // The first read of a regular file brings at least its first 3 bytes.
    if (atStart_) {
        atStart_ = false;
        return SkipByteOrderMark();
    }
    return true;
}

bool DataFileReader::NextLine(std::string_view& line)
{
    for (;;) {
        size_t available = end_ - begin_;
        size_t window = std::min(available, kLinePieceLimit);
        const char* start = buffer_.get() + begin_;
        size_t length = 0;
        if (auto* newline = static_cast<const char*>(std::memchr(start, '\n', window)))
            length = static_cast<size_t>(newline - start) + 1;
        else if (available >= kLinePieceLimit || (endOfInput_ && available > 0))
            length = window;
        else if (endOfInput_ || !Refill())
            return false;

        if (length > 0) {
            begin_ += length;
            line = std::string_view(start, length);
            return true;
        }
    }
}

size_t DataFileReader::ReadText(char* into, size_t capacity, int parts)
{
    size_t copied = 0;
    while (copied < capacity) {
        if (begin_ == end_) {
            // Past the start (and its byte-order mark) a large request is
            // read straight into place rather than through the buffer.
            if (!atStart_ && !endOfInput_ && capacity - copied >= kBufferSize) {
                const ssize_t count = ReadFresh(into + copied, capacity - copied, parts);
                if (count < 0)
                    break;
                copied += static_cast<size_t>(count);
                continue;
            }
            if (endOfInput_ || !Refill())
                break;
            continue;
        }
        const size_t count = std::min(end_ - begin_, capacity - copied);
        std::memcpy(into + copied, buffer_.get() + begin_, count);
        begin_ += count;
        copied += count;
    }
    return copied;
}
