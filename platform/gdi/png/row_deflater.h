#pragma once
// A zlib stream of picture rows, made at memory speed. A chart's rows,
// Up-filtered, are mostly runs of one byte (zeros wherever a row repeats
// the one above); general-purpose deflate searches its hash chains for
// every byte and spends ten times longer on a 1920 x 1080 picture than the
// drawing takes. This encoder looks for exactly those runs (of the byte
// before, of the pixel before) and takes the longest; where a run ends, a
// few earlier places of the same four bytes (the pattern of a grid line,
// marks drawn again); and only in texture, where bytes go as literals or
// short runs (a grid line across thin bars, the edges of marks), it looks
// through more places, lazily (a short repeat gives way to a longer one a
// byte later), weighing each repeat against what the runs and literals
// would cost in the codes of the block so far. It writes the tokens in
// blocks with Huffman codes made for each (or deflate's fixed codes where
// those come out smaller), a new block wherever the picture changes enough
// to pay for one. Any inflater reads it.
//
// The rows are asked for as the coding reaches them and the stream is
// written out a block at a time: a picture of 16384 x 16384 pixels takes a
// stretch of its rows and a block of tokens in memory, not its whole
// filtered rows and stream. The stream is the same whatever the stretch.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace gdi {
class ByteSink;
}

namespace gdi::png {

// Filtered rows, made one at a time in order as the deflater reaches them.
class FilteredRowSource {
public:
    virtual ~FilteredRowSource() = default;
    // Writes the next row's bytes (RowShape::rowBytes of them) to `to`.
    virtual void nextRow(uint8_t* to) = 0;
};

struct RowShape {
    std::size_t rowBytes = 0;
    std::size_t rows = 0;
    std::size_t pixelBytes = 1;  // the distance of a run of pixels
};

// The bytes of rows the deflater keeps in hand after the place it codes.
inline constexpr std::size_t kDefaultStretch = std::size_t{1} << 20;

// Writes the zlib stream of the rows into `out`, a block at a time; false
// when a write failed (nothing more is written then). `stretch`: the bytes
// of rows asked for at a time, at least 524 (for tests: the stream must not
// depend on it).
bool DeflateRows(FilteredRowSource& rows, const RowShape& shape, ByteSink& out,
                 std::size_t stretch = kDefaultStretch);

// The stream of rows in memory, each pixel `pixelBytes` wide.
std::string DeflateRows(std::span<const uint8_t> rows, std::size_t pixelBytes);

}  // namespace gdi::png
