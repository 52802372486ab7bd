// The code lengths of the PNG encoder's Huffman codes: inflaters refuse a
// code that does not fill its code space exactly or is longer than the
// format allows, so every set of frequencies must give a complete code
// within the limit, and the common symbols the short codes.

#include "platform/gdi/png/huffman_lengths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using gdi::png::CanonicalCodes;
using gdi::png::HuffmanLengths;

struct LengthCase {
    const char* name;
    std::vector<uint32_t> frequencies;
    unsigned maxLength;
};

void PrintTo(const LengthCase& c, std::ostream* out) { *out << c.name; }

std::vector<uint32_t> Fibonacci(std::size_t count)
{
    std::vector<uint32_t> f{1, 1};
    while (f.size() < count) f.push_back(f[f.size() - 1] + f[f.size() - 2]);
    return f;
}

class HuffmanLengthsTest : public testing::TestWithParam<LengthCase> {};

TEST_P(HuffmanLengthsTest, GiveACompleteCodeWithinTheLimitThatFavoursTheCommonSymbols)
{
    const LengthCase& c = GetParam();
    std::vector<uint8_t> lengths(c.frequencies.size(), 99);
    HuffmanLengths(c.frequencies, lengths, c.maxLength);

    // Kraft's sum: exactly the whole code space, in units of 2^-maxLength.
    uint64_t used = 0;
    std::size_t codes = 0;
    for (std::size_t s = 0; s < lengths.size(); ++s) {
        if (c.frequencies[s] != 0) {
            EXPECT_GT(lengths[s], 0) << "symbol " << s << " occurs but has no code";
        }
        EXPECT_LE(lengths[s], c.maxLength) << "symbol " << s;
        if (lengths[s] == 0) continue;
        ++codes;
        used += uint64_t{1} << (c.maxLength - lengths[s]);
    }
    EXPECT_GE(codes, 2u);
    EXPECT_EQ(used, uint64_t{1} << c.maxLength) << "the code is not complete";
    for (std::size_t a = 0; a < lengths.size(); ++a)
        for (std::size_t b = 0; b < lengths.size(); ++b)
            if (c.frequencies[a] > c.frequencies[b] && c.frequencies[b] != 0) {
                EXPECT_LE(lengths[a], lengths[b]) << "symbol " << a << " is more common than " << b;
            }
}

INSTANTIATE_TEST_SUITE_P(
    Frequencies, HuffmanLengthsTest,
    testing::Values(LengthCase{"TwoSymbols", {5, 0, 9}, 15}, LengthCase{"Even", std::vector<uint32_t>(19, 4), 7},
                    // One symbol alone gets a second code, never sent.
                    LengthCase{"OneSymbol", {0, 0, 7, 0}, 15}, LengthCase{"NoSymbol", {0, 0, 0}, 15},
                    // An unlimited code would be 29 and 19 bits deep.
                    LengthCase{"FibonacciPastFifteen", Fibonacci(30), 15},
                    LengthCase{"FibonacciPastSeven", Fibonacci(19), 7},
                    LengthCase{"AFewCommonManyRare", [] {
                                   std::vector<uint32_t> f(286, 1);
                                   f[0] = 1000000;
                                   f[256] = 1;
                                   f[285] = 50000;
                                   return f;
                               }(),
                               15}),
    [](const testing::TestParamInfo<LengthCase>& tested) { return std::string(tested.param.name); });

// Canonical codes as deflate sends them, bit-reversed: lengths 2, 1, 3, 3
// give 10, 0, 110, 111 (read from the first bit sent).
TEST(CanonicalCodes, AreNumberedInLengthOrderAndReversed)
{
    const std::vector<uint8_t> lengths{2, 1, 3, 3, 0};
    std::vector<uint16_t> codes(lengths.size(), 0xFFFF);
    CanonicalCodes(lengths, codes);
    EXPECT_EQ(codes, (std::vector<uint16_t>{0b01, 0b0, 0b011, 0b111, 0}));
}

}  // namespace
