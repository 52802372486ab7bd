#include "platform/gdi/row_deflater.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

#include <zlib.h>

namespace gdi::png {

namespace {

// A code as it goes into the bit stream: deflate packs Huffman codes from
// their most significant bit, into bytes from their least significant bit,
// so the codes here are already reversed, with any extra bits after them.
struct Code {
    uint32_t bits = 0;
    uint32_t count = 0;
};

constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 258;
constexpr std::size_t kWindow = 32768;
constexpr uint32_t kEndOfBlock = 256;

constexpr std::array<uint16_t, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> kDistanceBase{1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                                 33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                                 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> kDistanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

uint32_t Reversed(uint32_t code, uint32_t count)
{
    uint32_t reversed = 0;
    for (uint32_t i = 0; i < count; ++i) reversed |= ((code >> i) & 1u) << (count - 1 - i);
    return reversed;
}

// The fixed Huffman code of a literal/length symbol (0..287).
Code SymbolCode(uint32_t symbol)
{
    if (symbol < 144) return {Reversed(0x30 + symbol, 8), 8};
    if (symbol < 256) return {Reversed(0x190 + symbol - 144, 9), 9};
    if (symbol < 280) return {Reversed(symbol - 256, 7), 7};
    return {Reversed(0xC0 + symbol - 280, 8), 8};
}

Code WithExtra(Code code, uint32_t extra, uint32_t extraCount)
{
    return {code.bits | (extra << code.count), code.count + extraCount};
}

struct CodeTables {
    std::array<Code, 256> literal;
    std::array<Code, kMaxMatch + 1> length;  // index: match length 3..258
};

const CodeTables& Tables()
{
    static const CodeTables tables = [] {
        CodeTables made;
        for (uint32_t byte = 0; byte < 256; ++byte) made.literal[byte] = SymbolCode(byte);
        for (std::size_t symbol = 0; symbol < kLengthBase.size(); ++symbol) {
            const uint32_t first = kLengthBase[symbol];
            const uint32_t extraCount = kLengthExtra[symbol];
            const uint32_t last = symbol + 1 < kLengthBase.size() ? kLengthBase[symbol + 1] - 1u : first;
            for (uint32_t length = first; length <= last; ++length)
                made.length[length] = WithExtra(SymbolCode(257 + static_cast<uint32_t>(symbol)), length - first, extraCount);
        }
        return made;
    }();
    return tables;
}

// A distance (1..32768) with its extra bits; fixed distance codes are 5 bits.
Code DistanceCode(std::size_t distance)
{
    std::size_t symbol = kDistanceBase.size() - 1;
    while (kDistanceBase[symbol] > distance) --symbol;
    return WithExtra({Reversed(static_cast<uint32_t>(symbol), 5), 5},
                     static_cast<uint32_t>(distance - kDistanceBase[symbol]), kDistanceExtra[symbol]);
}

// How many bytes from `a` equal those from `b`, up to `limit`; `b` may run
// into `a` (a repeat reads what it has just written).
inline std::size_t RepeatLength(const uint8_t* a, const uint8_t* b, std::size_t limit)
{
    // Most bytes of a picture with texture start no repeat: turned away here.
    if (limit < kMinMatch || a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) return 0;
    std::size_t length = 0;
    while (length + 8 <= limit) {
        uint64_t wordA, wordB;
        std::memcpy(&wordA, a + length, 8);
        std::memcpy(&wordB, b + length, 8);
        if (const uint64_t differ = wordA ^ wordB) {
            if constexpr (std::endian::native == std::endian::little)
                return length + static_cast<std::size_t>(std::countr_zero(differ)) / 8;
            else
                return length + static_cast<std::size_t>(std::countl_zero(differ)) / 8;
        }
        length += 8;
    }
    while (length < limit && a[length] == b[length]) ++length;
    return length;
}

// Bits into bytes, least significant first, into a buffer sized for the
// worst case beforehand.
class BitWriter {
public:
    explicit BitWriter(uint8_t* out) : out_(out) {}

    // count + the bits pending stays within 64: codes here are at most 31 bits.
    void put(Code code)
    {
        pending_ |= uint64_t{code.bits} << pendingCount_;
        pendingCount_ += code.count;
        if (pendingCount_ >= 32) {
            for (int i = 0; i < 4; ++i) *out_++ = static_cast<uint8_t>(pending_ >> (8 * i));
            pending_ >>= 32;
            pendingCount_ -= 32;
        }
    }

    // The end: the last byte padded with zero bits.
    uint8_t* finish()
    {
        while (pendingCount_ > 0) {
            *out_++ = static_cast<uint8_t>(pending_);
            pending_ >>= 8;
            pendingCount_ = pendingCount_ > 8 ? pendingCount_ - 8 : 0;
        }
        return out_;
    }

private:
    uint8_t* out_;
    uint64_t pending_ = 0;
    uint32_t pendingCount_ = 0;
};

void PutRepeat(BitWriter& writer, const CodeTables& tables, std::size_t length, Code distance)
{
    while (length >= kMinMatch) {
        std::size_t piece = std::min(length, kMaxMatch);
        // Never leave a tail of 1 or 2 bytes, which no match can cover.
        if (length - piece != 0 && length - piece < kMinMatch) piece = length - kMinMatch;
        const Code lengthCode = tables.length[piece];
        writer.put(lengthCode);
        writer.put(distance);
        length -= piece;
    }
}

void PutBigEndian(uint8_t*& out, uint32_t word)
{
    for (int shift = 24; shift >= 0; shift -= 8) *out++ = static_cast<uint8_t>(word >> shift);
}

uint32_t Adler32(std::span<const uint8_t> bytes)
{
    uLong sum = adler32(0L, Z_NULL, 0);
    while (!bytes.empty()) {
        const auto piece = static_cast<uInt>(std::min<std::size_t>(bytes.size(), std::numeric_limits<uInt>::max()));
        sum = adler32(sum, bytes.data(), piece);
        bytes = bytes.subspan(piece);
    }
    return static_cast<uint32_t>(sum);
}

}  // namespace

std::string DeflateRows(std::span<const uint8_t> rows, std::size_t rowBytes, std::size_t pixelBytes)
{
    const CodeTables& tables = Tables();
    const std::size_t size = rows.size();
    // At most 9 bits a byte, plus the zlib header, block header, end code
    // and checksum.
    std::string stream(size + size / 8 + 32, '\0');
    auto* const start = reinterpret_cast<uint8_t*>(stream.data());
    uint8_t* out = start;
    *out++ = 0x78;  // deflate, 32 KiB window
    *out++ = 0x01;  // no dictionary, fastest; header check: 0x7801 % 31 == 0

    BitWriter writer(out);
    writer.put({0b011, 3});  // the final block, fixed Huffman codes (BTYPE 01)
    const uint8_t* data = rows.data();
    const bool rowInWindow = rowBytes > 0 && rowBytes <= kWindow;
    const Code aboveDistance = rowInWindow ? DistanceCode(rowBytes) : Code{};
    const Code pixelDistance = DistanceCode(pixelBytes);
    std::size_t i = 0;
    while (i < size) {
        const std::size_t limit = size - i;
        const std::size_t above = rowInWindow && i >= rowBytes ? RepeatLength(data + i, data + i - rowBytes, limit) : 0;
        const std::size_t run = i >= pixelBytes ? RepeatLength(data + i, data + i - pixelBytes, limit) : 0;
        const std::size_t longer = std::max(above, run);
        if (longer < kMinMatch) {
            writer.put(tables.literal[data[i]]);
            ++i;
            continue;
        }
        PutRepeat(writer, tables, longer, above >= run ? aboveDistance : pixelDistance);
        // PutRepeat leaves no tail: a repeat of 3 or more splits without one.
        i += longer;
    }
    writer.put(SymbolCode(kEndOfBlock));
    out = writer.finish();
    PutBigEndian(out, Adler32(rows));
    stream.resize(static_cast<std::size_t>(out - start));
    return stream;
}

}  // namespace gdi::png
