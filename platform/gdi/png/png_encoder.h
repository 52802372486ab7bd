#pragma once
// Encodes 32-bit pixels as a PNG file, fast and small: the bitmaps of the
// program hold a few flat colours, so a picture of at most 256 colours is
// written with a palette (one byte a pixel), any other picture as 8-bit
// RGB. Every row is Up-filtered: a row that repeats the one above becomes
// zeros, which the row deflater packs at memory speed. Alpha is not
// written: the bitmaps are opaque. The file says 96 pixels per inch, the
// screen's, so that other programs place it at the size the window shows.
// Pure C++ and libdeflate's checksums: no Qt.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gdi::png {

// `height` rows of `width` pixels 0x??RRGGBB, row r starting at
// first + r * wordsPerLine.
struct PixelRows {
    const uint32_t* first = nullptr;
    int width = 0;
    int height = 0;
    std::size_t wordsPerLine = 0;
};

// 96 per inch, in the pixels per metre of the pHYs chunk.
inline constexpr uint32_t kPixelsPerMetre = 3780;

// Where a PNG file goes as it is made: its bytes in order, and the length of
// its image data written over the place kept for it once the data is made.
class PngOutput {
public:
    virtual ~PngOutput() = default;
    // False, now and later, once a write failed.
    virtual bool write(std::string_view bytes) = 0;
    // Writes `bytes` over those written at `offset`.
    virtual bool overwrite(std::size_t offset, std::string_view bytes) = 0;
};

// Writes the PNG file into `out`, the rows filtered and compressed a
// stretch at a time (beside the pixels it takes a few megabytes whatever
// the picture's size); false when the picture is empty, too large for one
// image data chunk, or a write failed.
bool WritePng(const PixelRows& pixels, PngOutput& out);

// The bytes of the PNG file; empty when WritePng fails.
std::string EncodePng(const PixelRows& pixels);

}  // namespace gdi::png
