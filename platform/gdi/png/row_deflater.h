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

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace gdi::png {

// `rows`: the filtered rows, each pixel `pixelBytes` wide.
std::string DeflateRows(std::span<const uint8_t> rows, std::size_t pixelBytes);

}  // namespace gdi::png
