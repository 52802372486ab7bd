#pragma once
// Encodes 32-bit pixels as a PNG file, fast: the bitmaps of the program hold
// a few flat colours, so a picture of at most 256 colours is written with a
// palette (one byte a pixel, long runs of one byte, which run-length deflate
// packs at memory speed); any other picture as 8-bit RGB. Rows are stored
// unfiltered. Alpha is not written: the bitmaps are opaque. Pure C++ and
// zlib: no Qt.

#include <cstddef>
#include <cstdint>
#include <string>

namespace gdi::png {

// `height` rows of `width` pixels 0x??RRGGBB, row r starting at
// first + r * wordsPerLine.
struct PixelRows {
    const uint32_t* first = nullptr;
    int width = 0;
    int height = 0;
    std::size_t wordsPerLine = 0;
};

// The bytes of the PNG file; empty when the picture is empty or zlib fails.
std::string EncodePng(const PixelRows& pixels);

}  // namespace gdi::png
