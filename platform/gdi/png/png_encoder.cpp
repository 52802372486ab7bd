#include "platform/gdi/png/png_encoder.h"

#include "platform/gdi/large_block.h"
#include "platform/gdi/png/row_deflater.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <libdeflate.h>

namespace gdi::png {

namespace {

constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
constexpr uint8_t kBitDepth = 8;
constexpr uint8_t kColourTypeRgb = 2;
constexpr uint8_t kColourTypePalette = 3;
constexpr uint8_t kFilterUp = 2;
constexpr uint8_t kUnitMetre = 1;
constexpr std::size_t kMaxPaletteColours = 256;

uint32_t Rgb(uint32_t pixel) { return pixel & 0xFFFFFFu; }

void AppendWord(std::string& out, uint32_t word)
{
    const char bytes[4] = {static_cast<char>(word >> 24), static_cast<char>(word >> 16),
                           static_cast<char>(word >> 8), static_cast<char>(word)};
    out.append(bytes, 4);
}

uint32_t Crc(std::string_view bytes)
{
    return static_cast<uint32_t>(libdeflate_crc32(0, bytes.data(), bytes.size()));
}

// Length, type, data, and the CRC of type and data. The data must fit the
// 31-bit length of a chunk.
void AppendChunk(std::string& out, std::string_view type, std::string_view data)
{
    AppendWord(out, static_cast<uint32_t>(data.size()));
    const std::size_t typeStart = out.size();
    out.append(type);
    out.append(data);
    AppendWord(out, Crc(std::string_view(out).substr(typeStart)));
}

// The colours of a picture in the order met, each with its palette index;
// gives up past 256.
class PaletteBuilder {
public:
    // The colour's index, or nothing when it would be the 257th colour.
    std::optional<uint8_t> indexOf(uint32_t rgb)
    {
        const uint32_t key = rgb + 1;  // 0 marks a free slot
        for (uint32_t slot = Hash(rgb);; slot = (slot + 1) & kSlotMask) {
            if (keys_[slot] == key) return indices_[slot];
            if (keys_[slot] != 0) continue;
            if (colours_.size() == kMaxPaletteColours) return std::nullopt;
            keys_[slot] = key;
            indices_[slot] = static_cast<uint8_t>(colours_.size());
            colours_.push_back(rgb);
            return indices_[slot];
        }
    }

    // The PLTE chunk's data: red, green, blue of each colour.
    std::string entries() const
    {
        std::string data;
        for (uint32_t rgb : colours_) {
            data.push_back(static_cast<char>(rgb >> 16));
            data.push_back(static_cast<char>(rgb >> 8));
            data.push_back(static_cast<char>(rgb));
        }
        return data;
    }

private:
    // Four times the most colours: probes stay short.
    static constexpr uint32_t kSlots = 1024;
    static constexpr uint32_t kSlotMask = kSlots - 1;
    static uint32_t Hash(uint32_t rgb) { return (rgb * 0x9E3779B1u) >> 22; }

    std::array<uint32_t, kSlots> keys_{};
    std::array<uint8_t, kSlots> indices_{};
    std::vector<uint32_t> colours_;
};

// The filtered rows of the whole picture, in a buffer that is not cleared
// first: every byte is written once.
class FilteredRows {
public:
    explicit FilteredRows(std::size_t size) : bytes_(static_cast<uint8_t*>(AllocateLargeBlock(size))), size_(size)
    {
        if (!bytes_) throw std::bad_alloc();
    }
    uint8_t* row(std::size_t offset) { return bytes_.get() + offset; }
    std::span<const uint8_t> bytes() const { return {bytes_.get(), size_}; }

private:
    LargeArray<uint8_t> bytes_;
    std::size_t size_;
};

std::size_t RowBytes(const PixelRows& pixels, std::size_t bytesPerPixel)
{
    return 1 + static_cast<std::size_t>(pixels.width) * bytesPerPixel;
}

// Indices of one row's pixels [x, end) into `indices`, and Up-filtered
// against those of the row above into `to`; false past 256 colours.
bool IndexPixels(const uint32_t* from, int x, int end, uint8_t* indices, const uint8_t* above, uint8_t* to,
                 PaletteBuilder& palette, uint32_t& lastRgb, uint8_t& lastIndex)
{
    for (; x < end; ++x) {
        const uint32_t rgb = Rgb(from[x]);
        if (rgb != lastRgb) {
            const std::optional<uint8_t> index = palette.indexOf(rgb);
            if (!index) return false;
            lastRgb = rgb;
            lastIndex = *index;
        }
        indices[x] = lastIndex;
        to[x] = static_cast<uint8_t>(lastIndex - above[x]);
    }
    return true;
}

// The first pixel from x on that differs from the one above it (width when
// none does), two pixels a comparison.
int EndOfSameRun(const uint32_t* from, const uint32_t* fromAbove, int x, int width)
{
    for (; x + 2 <= width; x += 2) {
        uint64_t pair, pairAbove;
        std::memcpy(&pair, from + x, sizeof pair);
        std::memcpy(&pairAbove, fromAbove + x, sizeof pairAbove);
        if (pair != pairAbove) break;
    }
    while (x < width && from[x] == fromAbove[x]) ++x;
    return x;
}

// A pixel equal to the one above takes its index from there and filters to
// zero. Most of a chart repeats the row above (bars and background run down
// the picture): only the edges of shapes cost a colour look-up. Past a
// differing pixel, the pixels up to the next multiple of 8 are looked up
// too, so that a ragged edge does not switch between the two at every pixel.
constexpr int kLookUpPixels = 8;

// The Up-filtered rows of palette indices, or nothing when the picture has
// more than 256 colours.
std::optional<FilteredRows> PaletteRows(const PixelRows& pixels, PaletteBuilder& palette)
{
    const std::size_t rowBytes = RowBytes(pixels, 1);
    const auto width = static_cast<std::size_t>(pixels.width);
    FilteredRows rows(rowBytes * static_cast<std::size_t>(pixels.height));
    // The unfiltered indices of the row above (zeros above the first) and of this row.
    std::vector<uint8_t> above(width, 0), indices(width);
    uint32_t lastRgb = Rgb(pixels.first[0]);
    uint8_t lastIndex = *palette.indexOf(lastRgb);
    for (int y = 0; y < pixels.height; ++y) {
        const uint32_t* from = pixels.first + static_cast<std::size_t>(y) * pixels.wordsPerLine;
        uint8_t* to = rows.row(static_cast<std::size_t>(y) * rowBytes);
        *to++ = kFilterUp;
        int x = 0;
        if (y > 0) {
            const uint32_t* fromAbove = from - pixels.wordsPerLine;
            // A row like the one above (most of a chart's) filters to zeros
            // and keeps the indices above.
            if (std::memcmp(from, fromAbove, width * sizeof(uint32_t)) == 0) {
                std::memset(to, 0, width);
                continue;
            }
            while (x < pixels.width) {
                const int same = EndOfSameRun(from, fromAbove, x, pixels.width);
                const auto count = static_cast<std::size_t>(same - x);
                std::memcpy(indices.data() + x, above.data() + x, count);
                std::memset(to + x, 0, count);
                const int lookedUp = std::min(pixels.width, (same / kLookUpPixels + 1) * kLookUpPixels);
                if (!IndexPixels(from, same, lookedUp, indices.data(), above.data(), to, palette, lastRgb,
                                 lastIndex))
                    return std::nullopt;
                x = lookedUp;
            }
        }
        if (!IndexPixels(from, x, pixels.width, indices.data(), above.data(), to, palette, lastRgb, lastIndex))
            return std::nullopt;
        above.swap(indices);
    }
    return rows;
}

// The Up-filtered rows of 8-bit RGB.
FilteredRows RgbRows(const PixelRows& pixels)
{
    const std::size_t rowBytes = RowBytes(pixels, 3);
    FilteredRows rows(rowBytes * static_cast<std::size_t>(pixels.height));
    std::vector<uint8_t> above(rowBytes - 1, 0), bytes(rowBytes - 1);
    for (int y = 0; y < pixels.height; ++y) {
        const uint32_t* from = pixels.first + static_cast<std::size_t>(y) * pixels.wordsPerLine;
        uint8_t* to = rows.row(static_cast<std::size_t>(y) * rowBytes);
        *to++ = kFilterUp;
        for (std::size_t x = 0; x < static_cast<std::size_t>(pixels.width); ++x) {
            bytes[3 * x] = static_cast<uint8_t>(from[x] >> 16);
            bytes[3 * x + 1] = static_cast<uint8_t>(from[x] >> 8);
            bytes[3 * x + 2] = static_cast<uint8_t>(from[x]);
        }
        for (std::size_t i = 0; i < bytes.size(); ++i) to[i] = static_cast<uint8_t>(bytes[i] - above[i]);
        above.swap(bytes);
    }
    return rows;
}

std::string Header(const PixelRows& pixels, uint8_t colourType)
{
    std::string data;
    AppendWord(data, static_cast<uint32_t>(pixels.width));
    AppendWord(data, static_cast<uint32_t>(pixels.height));
    data.push_back(static_cast<char>(kBitDepth));
    data.push_back(static_cast<char>(colourType));
    data.append(3, '\0');  // deflate compression, adaptive filtering, no interlace
    return data;
}

// The physical size: kPixelsPerMetre each way.
std::string PhysicalPixelSize()
{
    std::string data;
    AppendWord(data, kPixelsPerMetre);
    AppendWord(data, kPixelsPerMetre);
    data.push_back(static_cast<char>(kUnitMetre));
    return data;
}

}  // namespace

std::string EncodePng(const PixelRows& pixels)
{
    if (!pixels.first || pixels.width <= 0 || pixels.height <= 0) return {};
    PaletteBuilder palette;
    const std::optional<FilteredRows> indexRows = PaletteRows(pixels, palette);
    const bool paletted = indexRows.has_value();
    const std::string compressed = paletted ? DeflateRows(indexRows->bytes(), 1) : DeflateRows(RgbRows(pixels).bytes(), 3);
    if (compressed.size() > std::numeric_limits<int32_t>::max()) return {};  // one IDAT chunk

    std::string file;
    file.reserve(compressed.size() + 1024);
    file.append(kSignature);
    AppendChunk(file, "IHDR", Header(pixels, paletted ? kColourTypePalette : kColourTypeRgb));
    AppendChunk(file, "pHYs", PhysicalPixelSize());
    if (paletted) AppendChunk(file, "PLTE", palette.entries());
    AppendChunk(file, "IDAT", compressed);
    AppendChunk(file, "IEND", {});
    return file;
}

}  // namespace gdi::png
