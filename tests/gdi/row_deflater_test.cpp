// The row deflater's streams read back through zlib's inflater, which
// refuses a distance beyond the window or before the start, a length code
// out of range and an incomplete code, on the inputs where the encoder's
// choices meet their edges: repeats from exactly the window's distance and
// from one byte beyond it, repeats longer than the longest length, with
// the tails it cannot say, texture repeated across the place where a block
// is split, and inputs too short for the four bytes the search hashes.

#include "platform/gdi/png/row_deflater.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Inflate(const std::string& stream, std::size_t size)
{
    Bytes out(size + 1);  // one more: a stream that says too much shows
    uLongf got = static_cast<uLongf>(out.size());
    const int result = uncompress(out.data(), &got, reinterpret_cast<const Bytef*>(stream.data()),
                                  static_cast<uLong>(stream.size()));
    if (result != Z_OK) return {};
    out.resize(got);
    return out;
}

Bytes Noise(std::size_t size, uint32_t seed, int values = 256)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, values - 1);
    Bytes bytes(size);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(byte(random));
    return bytes;
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct DeflateCase {
    const char* name;
    std::function<Bytes()> make;
    std::size_t pixelBytes;
    // The stream must be no larger than this share of the input (1 when
    // nothing is to be gained): where a repeat must have been found.
    double mostOfInput;
};

void PrintTo(const DeflateCase& c, std::ostream* out) { *out << c.name; }

// Texture of two values (a grid line across thin bars), with a run of
// zeros now and then, as the Up filter leaves it.
Bytes GridTexture(std::size_t size, uint32_t seed)
{
    Bytes bytes = Noise(size, seed, 2);
    for (std::size_t at = 0; at + 40 < size; at += 97) std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), 40, 0);
    return bytes;
}

const DeflateCase kCases[] = {
    {"one byte", [] { return Bytes{7}; }, 1, 1e9},
    {"three bytes", [] { return Bytes{2, 0, 0}; }, 1, 1e9},
    {"five bytes", [] { return Bytes{2, 0, 0, 0, 0}; }, 1, 1e9},
    {"noise at exactly the window's distance",
     [] {
         const Bytes noise = Noise(32768, 1);
         return Join({noise, noise});
     },
     1, 0.6},
    {"noise one byte beyond the window",
     [] {
         const Bytes noise = Noise(32769, 2);
         return Join({noise, noise});
     },
     1, 1.1},
    {"runs of every length around the longest",
     [] {
         Bytes bytes;
         for (std::size_t length = 250; length <= 520; ++length) {
             bytes.push_back(static_cast<uint8_t>(length));
             bytes.insert(bytes.end(), length, static_cast<uint8_t>(length % 7));
         }
         return bytes;
     },
     1, 0.05},
    {"a pattern longer than the longest repeat, again and again",
     [] {
         const Bytes pattern = Noise(600, 3);
         return Join({pattern, Bytes(1000, 0), pattern, Bytes(3, 9), pattern, pattern});
     },
     1, 0.4},
    {"grid texture repeated after a change of content",
     [] {
         const Bytes grid = GridTexture(6000, 4);
         return Join({grid, Noise(9000, 5), Bytes(20000, 0), grid, Bytes(5000, 0), grid});
     },
     1, 0.6},
    {"short texture repeats, each a byte later than a shorter one",
     [] {
         Bytes bytes;
         const Bytes shortOne{1, 0, 1, 1, 0, 0, 1}, longer{0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1, 0, 1};
         for (int i = 0; i < 2000; ++i) {
             const Bytes& piece = i % 3 ? shortOne : longer;
             bytes.insert(bytes.end(), piece.begin(), piece.end());
             bytes.push_back(static_cast<uint8_t>(i % 5));
         }
         return bytes;
     },
     1, 0.3},
    {"RGB pixels: runs of the pixel before and texture",
     [] {
         Bytes bytes;
         const Bytes grid = GridTexture(3000, 6);
         for (int row = 0; row < 40; ++row) {
             for (int x = 0; x < 300; ++x) bytes.insert(bytes.end(), {10, 200, static_cast<uint8_t>(row)});
             bytes.insert(bytes.end(), grid.begin(), grid.begin() + 900);
         }
         return bytes;
     },
     3, 0.2},
};

class RowDeflaterTest : public testing::TestWithParam<DeflateCase> {};

TEST_P(RowDeflaterTest, ZlibReadsBackTheRowsAndRepeatsAreFound)
{
    const DeflateCase& c = GetParam();
    const Bytes rows = c.make();
    const std::string stream = gdi::png::DeflateRows(rows, c.pixelBytes);
    EXPECT_EQ(Inflate(stream, rows.size()), rows);
    EXPECT_LE(static_cast<double>(stream.size()), c.mostOfInput * static_cast<double>(rows.size()) + 16);
}

std::string CaseName(const testing::TestParamInfo<DeflateCase>& param)
{
    std::string name;
    for (const char* p = param.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Streams, RowDeflaterTest, testing::ValuesIn(kCases), CaseName);

}  // namespace
