#pragma once
// Reads a data file the way the loader sees it: as lines of at most 2045
// characters (a longer physical line comes in pieces, each a line of its own),
// with a Ctrl+Z ending the file, and with the tokens of each line split at
// runs of " ,\r\n\t" and cut at the first "#" (or NUL) of the line.
//
// The file goes through one fixed read buffer: no line is copied or allocated.
// Its holes are read as the short runs of NULs that load the same
// (data/sparse_file_text.h), so a sparse file costs its data, not its size.
//
// Only a regular file is read: a FIFO, a device or a terminal could block
// the open, never end, or give different bytes to each pass. A leading UTF-8
// byte-order mark is skipped; UTF-16 text (its byte-order mark) is refused.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <sys/types.h>

#include "data/sparse_file_text.h"
#include "platform/kernel/file_identity.h"

class DataFileReader {
public:
    static constexpr size_t kLinePieceLimit = 2045;

    // Opens fileName for reading; see IsOpen() and Error(). With expected,
    // the name must still lead to that file (the second pass of a load).
    explicit DataFileReader(const std::string& fileName, const std::optional<FileIdentity>& expected = {});
    ~DataFileReader();
    DataFileReader(const DataFileReader&) = delete;
    DataFileReader& operator=(const DataFileReader&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // Why the file could not be opened or read; empty while all went well.
    // A system error is also left in errno; a load stopped through
    // data/load_stop.h is std::errc::operation_canceled.
    std::error_code Error() const { return error_; }
    // The file that was opened.
    const std::optional<FileIdentity>& Identity() const { return identity_; }

    // The next line (piece) of the file; false at the end or on a read error.
    bool NextLine(std::string_view& line);

    // The next bytes of the text, as NextLine would see them (nothing after
    // a Ctrl+Z), into `into`: `capacity` bytes, fewer only at the end of the
    // text or on a read error. For readers that cut the lines themselves.
    // A large request may be read in up to `parts` parts side by side.
    size_t ReadText(char* into, size_t capacity, int parts = 1);

private:
    bool Refill();
    ssize_t ReadFresh(char* into, size_t capacity, int parts = 1);
    ssize_t EndAtControlZ(ssize_t count, std::size_t controlZAt);
    void Fail(std::error_code error);
    bool StopAsked();
    bool SkipByteOrderMark();

    int fd_ = -1;
    std::error_code error_;
    std::optional<FileIdentity> identity_;
    std::optional<SparseFileText> text_;
    bool endOfInput_ = false;
    bool atStart_ = true;
    std::unique_ptr<char[]> buffer_;
    size_t begin_ = 0;  // unread bytes are buffer_[begin_, end_)
    size_t end_ = 0;
};

enum CharClass : unsigned char { TokenChar, Separator, LineEnd };

constexpr std::array<CharClass, 256> MakeCharClasses()
{
    std::array<CharClass, 256> classes{};
    for (unsigned char c : {' ', ',', '\r', '\n', '\t'})
        classes[c] = Separator;
    classes[static_cast<unsigned char>('#')] = LineEnd;  // a comment runs to the end of the line
    classes[0] = LineEnd;                                // text ends at a NUL
    return classes;
}

inline constexpr std::array<CharClass, 256> kCharClasses = MakeCharClasses();

// The tokens of one line, front to back. Inline: both passes spend most of
// their time here.
class LineTokens {
public:
    explicit LineTokens(std::string_view line) : at_(line.data()), end_(line.data() + line.size()) {}

    // The next token; false when the line holds no more (or a comment starts).
    bool Next(std::string_view& token)
    {
        while (at_ < end_ && ClassOf(*at_) == Separator)
            ++at_;
        if (at_ == end_ || ClassOf(*at_) == LineEnd) {
            at_ = end_;
            return false;
        }
        const char* start = at_;
        while (at_ < end_ && ClassOf(*at_) == TokenChar)
            ++at_;
        token = std::string_view(start, static_cast<size_t>(at_ - start));
        return true;
    }

private:
    static CharClass ClassOf(char c) { return kCharClasses[static_cast<unsigned char>(c)]; }

    const char* at_;
    const char* end_;
};
