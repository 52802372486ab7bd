/*
 * Measures compressed picture data in two ways, so that an encoder's output can be held against
 * zlib's. One path turns pixels into filtered PNG rows, deflates them in a single call and returns
 * the length. The other walks the chunks of a finished PNG and adds up its image data. Palette and
 * chunk headers are in neither figure.
 */
#include "tests/support/zlib_png_reference.h"

#include <map>
#include <vector>

#include <zlib.h>

namespace {

// The rows with a filter byte each, as palette indices in the order the
// colours are met, or as RGB when there are more than 256.
std::vector<uint8_t> RawRows(const uint32_t* first, int width, int height, std::size_t wordsPerLine,
                             std::size_t& rowBytes)
{
    // First pass: collects the colours and stops both loops at the 257th, because an index must
    // fit in one byte.
    std::map<uint32_t, uint8_t> palette;
    bool paletted = true;
    for (int y = 0; y < height && paletted; ++y)
        for (int x = 0; x < width && paletted; ++x) {
            // The top byte is dropped, so pixels differing only there share a palette entry.
            const uint32_t rgb = first[y * wordsPerLine + x] & 0xFFFFFFu;
            if (palette.count(rgb)) continue;
            if (palette.size() == 256) paletted = false;
            else palette.emplace(rgb, static_cast<uint8_t>(palette.size()));
        }
    const std::size_t pixelBytes = paletted ? 1 : 3;
    // The extra byte is the row's filter type: a row of 10 pixels takes 11 bytes with a palette
    // and 31 as RGB.
    rowBytes = 1 + static_cast<std::size_t>(width) * pixelBytes;
    std::vector<uint8_t> rows(rowBytes * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        uint8_t* to = rows.data() + y * rowBytes + 1;
        for (int x = 0; x < width; ++x) {
            const uint32_t rgb = first[y * wordsPerLine + x] & 0xFFFFFFu;
            if (paletted) {
                *to++ = palette[rgb];
            } else {
                *to++ = static_cast<uint8_t>(rgb >> 16);
                *to++ = static_cast<uint8_t>(rgb >> 8);
                *to++ = static_cast<uint8_t>(rgb);
            }
        }
    }
    return rows;
}

}  // namespace

std::size_t ZlibRleImageDataBytes(const uint32_t* first, int width, int height, std::size_t wordsPerLine)
{
    std::size_t rowBytes = 0;
    std::vector<uint8_t> rows = RawRows(first, width, height, wordsPerLine, rowBytes);
    // Up filter, from the last row so each row still sees the one above unfiltered.
    for (std::size_t at = rows.size(); at-- > rowBytes;)
        if (at % rowBytes != 0) rows[at] = static_cast<uint8_t>(rows[at] - rows[at - rowBytes]);
    // The first row has none above it and keeps filter type 0, left by the vector's zero fill,
    // with its bytes unfiltered.
    for (std::size_t row = rowBytes; row < rows.size(); row += rowBytes) rows[row] = 2;  // Up

    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) return 0;
    // deflateBound gives room for the worst case, so one deflate call with Z_FINISH can complete
    // the stream.
    std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(rows.size())));
    stream.next_in = rows.data();
    stream.avail_in = static_cast<uInt>(rows.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    // Zero means that the compression failed; even an empty input gives a stream longer than that.
    const std::size_t bytes = status == Z_STREAM_END ? stream.total_out : 0;
    deflateEnd(&stream);
    return bytes;
}

std::size_t PngImageDataBytes(std::string_view png)
{
    std::size_t total = 0;
    // The walk starts after the 8-byte signature. Each chunk has 12 bytes besides its data:
    // length, type and checksum, 4 each. A header chunk of 13 data bytes at 8 thus leads to the
    // next at 33.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const auto byte = [&png](std::size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(png[i])); };
        // PNG lengths are big-endian.
        const uint32_t length = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
        if (png.substr(at + 4, 4) == "IDAT") total += length;
        at += 12 + length;
    }
    return total;
}
