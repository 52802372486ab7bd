#pragma once
// The yardstick of the PNG encoder's size: the image data zlib makes of the
// same picture with settings that suit flat-coloured charts, palette indices
// (8-bit RGB past 256 colours) with every row Up-filtered, deflated with
// the run-length strategy.

#include <cstddef>
#include <cstdint>
#include <string_view>

// `height` rows of `width` pixels 0x??RRGGBB, row r at first + r * wordsPerLine.
std::size_t ZlibRleImageDataBytes(const uint32_t* first, int width, int height, std::size_t wordsPerLine);

// The bytes of all IDAT chunks of a PNG file.
std::size_t PngImageDataBytes(std::string_view png);
