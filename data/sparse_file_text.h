#pragma once
// The bytes of a regular file as the loader reads them, where a hole (a
// range the file system keeps no data for, read as NUL bytes) costs its
// length in NULs modulo the line piece limit rather than its length:
// reading a sparse file of a terabyte costs its data, not its size.
//
// Why a shorter run of NULs loads exactly as the hole does: a NUL ends the
// tokens of its line piece (as a "#" does), and a run of NULs holds no
// newline, so inside the run nothing but the cutting of pieces at the limit
// goes on. Take the piece that is open when the run starts, L bytes long.
// After N NULs it is open with (L + N) mod limit bytes, whichever pieces of
// NULs alone were cut in between, and none of those holds a token. Its part
// after the first NUL holds no token either. So a run of N' NULs with
// N' = N (mod limit) and N' >= 1 leaves the same tokens in the same pieces,
// only fewer pieces without tokens, which no pass, count nor note takes
// for anything. N' = ((N - 1) mod limit) + 1, from 1 to the limit.
//
// Every reader of the file reads it through this class, so that the count
// pass, the parse pass and the notes all see the same text; they need not
// agree on where the holes are, since any run of NULs may be shortened so.

#include <cstddef>
#include <cstdint>
#include <sys/types.h>
#include <vector>

// How many NULs stand in for a run of `length` NULs (length >= 1).
constexpr std::uint64_t HoleStandIn(std::uint64_t length, std::uint64_t pieceLimit)
{
    return (length - 1) % pieceLimit + 1;
}

class SparseFileText {
public:
    // Reads the open regular file fd (not owned) from its start.
    SparseFileText(int fd, std::size_t pieceLimit) : fd_(fd), pieceLimit_(pieceLimit) {}

    // The next bytes of the text into `into`, at most `capacity`; 0 at the
    // end, -1 (errno set) when a read failed. The data may be read in up to
    // `parts` parts side by side, each of at least a megabyte: then all
    // `capacity` bytes come unless the file ends first. Read one after the
    // other, fewer may come, as from read(). `markAt` is set to where the
    // first `mark` byte among the bytes read lies, or to kNoMark: each part
    // looks for it while its bytes are at hand.
    static constexpr std::size_t kNoMark = static_cast<std::size_t>(-1);
    ssize_t Read(char* into, std::size_t capacity, int parts, char mark, std::size_t& markAt);

private:
    // A part of what one Read hands out: `size` bytes at `at`, read from
    // the file at `from`, or NULs for a hole when `from` is negative.
    struct Span {
        std::size_t at;
        off_t from;
        std::size_t size;
        std::size_t got = 0;
        int error = 0;
        std::size_t markAt = kNoMark;  // in `into`
    };

    bool FindNextRange();
    std::vector<Span> Plan(std::size_t capacity);
    void ReadSpans(char* into, std::vector<Span>& spans, int parts, char mark);

    int fd_;
    std::uint64_t pieceLimit_;
    off_t position_ = 0;          // in the file: where the next range starts
    off_t dataEnd_ = 0;           // the data range being read ends here
    std::uint64_t standInLeft_ = 0;  // NULs of a hole still to hand out
    bool holesUnknown_ = false;   // the file system cannot tell: all is data
    int error_ = 0;
};
