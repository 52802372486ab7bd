#include "platform/gdi/png/png_encoder.h"

#include "platform/gdi/byte_sink.h"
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

// The Up-filtered rows of palette indices, a row at a time. The palette
// fills in the order the colours are met; the rows run through once to
// make it (the palette goes before the image data in the file) and once
// more into the deflater, which then finds every colour in it.
class PaletteRows final : public FilteredRowSource {
public:
    PaletteRows(const PixelRows& pixels, PaletteBuilder& palette)
        : pixels_(pixels), palette_(palette), above_(Width(), 0), indices_(Width())
    {
        lastRgb_ = Rgb(pixels.first[0]);
        lastIndex_ = *palette.indexOf(lastRgb_);
    }

    // Row after row into a row of scratch: false past 256 colours.
    static bool MakePalette(const PixelRows& pixels, PaletteBuilder& palette)
    {
        PaletteRows rows(pixels, palette);
        std::vector<uint8_t> scratch(RowBytes(pixels, 1));
        for (int y = 0; y < pixels.height; ++y)
            if (!rows.filter(scratch.data())) return false;
        return true;
    }

    void nextRow(uint8_t* to) override { filter(to); }

private:
    std::size_t Width() const { return static_cast<std::size_t>(pixels_.width); }

    // The next row into `to`; false past 256 colours.
    bool filter(uint8_t* to)
    {
        const int y = y_++;
        const uint32_t* from = pixels_.first + static_cast<std::size_t>(y) * pixels_.wordsPerLine;
        *to++ = kFilterUp;
        int x = 0;
        if (y > 0) {
            const uint32_t* fromAbove = from - pixels_.wordsPerLine;
            // A row like the one above (most of a chart's) filters to zeros
            // and keeps the indices above.
            if (std::memcmp(from, fromAbove, Width() * sizeof(uint32_t)) == 0) {
                std::memset(to, 0, Width());
                return true;
            }
            while (x < pixels_.width) {
                const int same = EndOfSameRun(from, fromAbove, x, pixels_.width);
                const auto count = static_cast<std::size_t>(same - x);
                std::memcpy(indices_.data() + x, above_.data() + x, count);
                std::memset(to + x, 0, count);
                const int lookedUp = std::min(pixels_.width, (same / kLookUpPixels + 1) * kLookUpPixels);
                if (!IndexPixels(from, same, lookedUp, indices_.data(), above_.data(), to, palette_, lastRgb_,
                                 lastIndex_))
                    return false;
                x = lookedUp;
            }
        }
        if (!IndexPixels(from, x, pixels_.width, indices_.data(), above_.data(), to, palette_, lastRgb_, lastIndex_))
            return false;
        above_.swap(indices_);
        return true;
    }

    const PixelRows& pixels_;
    PaletteBuilder& palette_;
    // The unfiltered indices of the row above (zeros above the first) and of this row.
    std::vector<uint8_t> above_, indices_;
    uint32_t lastRgb_;
    uint8_t lastIndex_;
    int y_ = 0;
};

// The Up-filtered rows of 8-bit RGB, a row at a time.
class RgbRows final : public FilteredRowSource {
public:
    explicit RgbRows(const PixelRows& pixels)
        : pixels_(pixels), above_(RowBytes(pixels, 3) - 1, 0), bytes_(RowBytes(pixels, 3) - 1)
    {
    }

    void nextRow(uint8_t* to) override
    {
        const uint32_t* from = pixels_.first + static_cast<std::size_t>(y_++) * pixels_.wordsPerLine;
        *to++ = kFilterUp;
        for (std::size_t x = 0; x < static_cast<std::size_t>(pixels_.width); ++x) {
            bytes_[3 * x] = static_cast<uint8_t>(from[x] >> 16);
            bytes_[3 * x + 1] = static_cast<uint8_t>(from[x] >> 8);
            bytes_[3 * x + 2] = static_cast<uint8_t>(from[x]);
        }
        for (std::size_t i = 0; i < bytes_.size(); ++i) to[i] = static_cast<uint8_t>(bytes_[i] - above_[i]);
        above_.swap(bytes_);
    }

private:
    const PixelRows& pixels_;
    std::vector<uint8_t> above_, bytes_;
    int y_ = 0;
};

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

// The image data as it is made: into the file, counted, and into the
// chunk's CRC.
class ImageData final : public ByteSink {
public:
    explicit ImageData(PngOutput& out) : out_(out) {}
    bool write(std::string_view bytes) override
    {
        size_ += bytes.size();
        crc_ = static_cast<uint32_t>(libdeflate_crc32(crc_, bytes.data(), bytes.size()));
        return out_.write(bytes);
    }
    uint64_t size() const { return size_; }
    uint32_t crc() const { return crc_; }

private:
    PngOutput& out_;
    uint64_t size_ = 0;
    uint32_t crc_ = static_cast<uint32_t>(libdeflate_crc32(0, "IDAT", 4));
};

// The file in a string.
class StringOutput final : public PngOutput {
public:
    explicit StringOutput(std::string& bytes) : bytes_(bytes) {}
    bool write(std::string_view bytes) override
    {
        bytes_.append(bytes);
        return true;
    }
    bool overwrite(std::size_t offset, std::string_view bytes) override
    {
        bytes_.replace(offset, bytes.size(), bytes);
        return true;
    }

private:
    std::string& bytes_;
};

}  // namespace

bool WritePng(const PixelRows& pixels, PngOutput& out)
{
    if (!pixels.first || pixels.width <= 0 || pixels.height <= 0) return false;
    PaletteBuilder palette;
    const bool paletted = PaletteRows::MakePalette(pixels, palette);

    std::string head;
    head.append(kSignature);
    AppendChunk(head, "IHDR", Header(pixels, paletted ? kColourTypePalette : kColourTypeRgb));
    AppendChunk(head, "pHYs", PhysicalPixelSize());
    if (paletted) AppendChunk(head, "PLTE", palette.entries());
    // One IDAT chunk, its length written once the data is made.
    const std::size_t lengthAt = head.size();
    AppendWord(head, 0);
    head.append("IDAT");
    if (!out.write(head)) return false;

    ImageData data(out);
    const RowShape shape{RowBytes(pixels, paletted ? 1 : 3), static_cast<std::size_t>(pixels.height),
                         paletted ? std::size_t{1} : std::size_t{3}};
    bool written = false;
    if (paletted) {
        PaletteRows rows(pixels, palette);
        written = DeflateRows(rows, shape, data);
    } else {
        RgbRows rows(pixels);
        written = DeflateRows(rows, shape, data);
    }
    if (!written || data.size() > std::numeric_limits<int32_t>::max()) return false;

    std::string tail;
    AppendWord(tail, data.crc());
    AppendChunk(tail, "IEND", {});
    std::string length;
    AppendWord(length, static_cast<uint32_t>(data.size()));
    return out.write(tail) && out.overwrite(lengthAt, length);
}

std::string EncodePng(const PixelRows& pixels)
{
    std::string file;
    StringOutput out(file);
    if (!WritePng(pixels, out)) return {};
    return file;
}

}  // namespace gdi::png
