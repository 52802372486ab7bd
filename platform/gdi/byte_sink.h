#pragma once
// Where a picture writer's bytes go, as they are made: a file, or a string
// that a clipboard request hands over. Writers keep no more than a buffer.

#include <string>
#include <system_error>
#include <string_view>

namespace gdi {

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // False, now and for every later call, once a write has failed.
    virtual bool write(std::string_view bytes) = 0;
    // Called once after the last write: a file is flushed to disk and
    // closed. False when that or any write failed.
    virtual bool finish() { return true; }
    // Why a write, the flush or the close failed; none while all went well.
    virtual std::error_code error() const { return {}; }
};

class StringSink final : public ByteSink {
public:
    explicit StringSink(std::string& bytes) : bytes_(bytes) {}
    bool write(std::string_view bytes) override
    {
        bytes_.append(bytes);
        return true;
    }

private:
    std::string& bytes_;
};

// A file created (or emptied) for writing; closed by finish() or at the end.
// Or a descriptor someone else opened and closes (a replacement's temporary
// file): written, never flushed or closed here.
class FileSink final : public ByteSink {
public:
    explicit FileSink(const char* path);
    struct Borrowed {
        int descriptor;
    };
    explicit FileSink(Borrowed file) : descriptor_(file.descriptor), owned_(false) {}
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    bool opened() const { return descriptor_ >= 0; }
    bool write(std::string_view bytes) override;
    bool finish() override;
    // Also why the file could not be created.
    std::error_code error() const override { return error_; }

private:
    void fail(std::error_code error);

    int descriptor_;
    bool owned_ = true;
    bool failed_ = false;
    std::error_code error_;
};

}  // namespace gdi
