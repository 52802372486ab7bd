// The file recording: every full buffer goes straight to the file, so a
// recording of any size needs no more memory than the recorder's buffer.
// The placeable header and the standard header are written as zeros first
// and put in place when the recording ends; the finished file is mapped for
// playback when it is first played. The sink writes either a file it opened
// by name, or a descriptor someone else opened (a replacement's temporary
// file), which it neither closes nor removes.

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "platform/gdi/metafile/mapped_words.h"
#include "platform/gdi/metafile/recording_sink.h"
#include "platform/kernel/file_errors.h"

namespace gdi {

namespace {

constexpr uint16_t kFileUnitsPerInch = 96;

std::error_code InputOutputError() { return {EIO, std::system_category()}; }

// Writes all the bytes at the offset (or at the file position when the
// offset is negative), through short writes and interruptions; the error
// that stopped it.
std::error_code WriteAll(int fd, std::span<const uint16_t> words, off_t offset = -1)
{
    const auto* bytes = reinterpret_cast<const char*>(words.data());
    std::size_t left = words.size_bytes();
    while (left > 0) {
        const ssize_t written = offset < 0 ? ::write(fd, bytes, left) : ::pwrite(fd, bytes, left, offset);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return LastSystemError();
        if (written == 0) return InputOutputError();
        bytes += written;
        left -= static_cast<std::size_t>(written);
        if (offset >= 0) offset += written;
    }
    return {};
}

class FileSink final : public RecordingSink {
public:
    // An empty path: fd is borrowed.
    FileSink(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd), owned_(!path_.empty())
    {
        const std::array<uint16_t, wmf::kPlaceableHeaderWords> placeholder{};
        error_ = WriteAll(fd_, placeholder);
    }

    ~FileSink() override
    {
        if (fd_ >= 0) Discard();
    }

    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    bool opened() const { return !error_; }

    std::size_t capacityWords() const override { return kMaxFileRecordingWords; }

    bool write(std::span<const uint16_t> words) override
    {
        if (!error_) error_ = WriteAll(fd_, words);
        return !error_;
    }

    std::error_code error() const override { return error_; }

    std::optional<wmf::Recording> finish(std::span<const uint16_t, wmf::kHeaderWords> header,
                                         std::optional<POINT> windowExt) override
    {
        const auto placeable = wmf::PlaceableHeader(windowExt.value_or(POINT{0, 0}), kFileUnitsPerInch);
        if (!error_) error_ = WriteAll(fd_, placeable, 0);
        if (!error_) error_ = WriteAll(fd_, header, static_cast<off_t>(placeable.size() * 2));
        std::shared_ptr<const wmf::MappedWords> mapped;
        if (!error_) mapped = wmf::MappedWords::Open(fd_, wmf::kPlaceableHeaderWords);
        // close() is where a network or quota file system may report a
        // failed write (a borrowed file's owner closes it and finds out).
        const int fd = fd_;
        fd_ = -1;
        if (owned_ && ::close(fd) != 0 && !error_) error_ = LastSystemError();
        if (error_ || !mapped) {
            if (!error_) error_ = InputOutputError();
            mapped.reset();
            Remove();
            return std::nullopt;
        }
        return wmf::Recording{{}, std::move(mapped), windowExt};
    }

private:
    void Discard()
    {
        if (owned_) ::close(fd_);
        fd_ = -1;
        Remove();
    }

    void Remove()
    {
        if (!owned_) return;
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }

    std::filesystem::path path_;
    int fd_;
    bool owned_;
    std::error_code error_;
};

}  // namespace

std::unique_ptr<RecordingSink> FileRecordingSink(const std::filesystem::path& path, std::error_code& error)
{
    // Only a regular file can take the header at its start when the
    // recording ends, and only a file of ours may be removed on failure.
    const auto status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        error = FileError::NotRegularFile;
        return nullptr;
    }
    error.clear();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);  // read back by playback
    if (fd < 0) {
        error = LastSystemError();
        return nullptr;
    }
    auto sink = std::make_unique<FileSink>(path, fd);
    if (!sink->opened()) {
        error = sink->error();
        return nullptr;  // its destructor removes the file
    }
    return sink;
}

std::unique_ptr<RecordingSink> DescriptorRecordingSink(int descriptor, std::error_code& error)
{
    error.clear();
    if (descriptor < 0) {
        error = std::error_code(EBADF, std::system_category());
        return nullptr;
    }
    auto sink = std::make_unique<FileSink>(std::filesystem::path(), descriptor);
    if (!sink->opened()) {
        error = sink->error();
        return nullptr;
    }
    return sink;
}

}  // namespace gdi
