#pragma once
// Code lengths of a length-limited Huffman code, for the dynamic blocks of
// deflate. Every code made here is complete (its lengths fill the code space
// exactly), as inflaters require, and has at least two codes.

#include <cstdint>
#include <span>

namespace gdi::png {

// lengths[s]: the code length of symbol s given how often it occurs, at
// most maxLength (at most 15); 0 for a symbol that never occurs, unless a
// second code is needed, which goes to the first symbols that occur least.
void HuffmanLengths(std::span<const uint32_t> frequencies, std::span<uint8_t> lengths, unsigned maxLength);

// The canonical codes of those lengths, bit-reversed as deflate sends them.
void CanonicalCodes(std::span<const uint8_t> lengths, std::span<uint16_t> codes);

}  // namespace gdi::png
