#pragma once
// A zlib stream of picture rows, made at memory speed. A chart's rows are
// mostly runs of one pixel and copies of the row above; general-purpose
// deflate searches its hash chains for every byte and spends ten times
// longer on a 1920 x 1080 picture than the drawing takes. This encoder looks
// for exactly those two repeats (the pixel before, the row above), takes the
// longer one greedily, and writes one block of the fixed Huffman codes of
// deflate. Any inflater reads it; it is only less tight than a searching
// encoder on pictures with texture, which the program does not draw.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace gdi::png {

// `rows` is a whole number of rows of `rowBytes` bytes (the PNG filter byte
// included), each pixel `pixelBytes` wide.
std::string DeflateRows(std::span<const uint8_t> rows, std::size_t rowBytes, std::size_t pixelBytes);

}  // namespace gdi::png
