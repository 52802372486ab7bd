/*
 * Checks how leading decimal text becomes a number, with the low bits kept when the value is too
 * large.
 */
#include "platform/kernel/decimal.h"

#include <gtest/gtest.h>

namespace {

struct DecimalCase {
    const char* text;
    int16_t expected;
};

TEST(DecimalConversion, ReadsTheLeadingNumberAndKeepsItsLow16Bits)
{
    // Blanks and tabs are skipped but a line feed is not, and a sign must touch its digit. 40000
    // wraps to 40000 - 65536 = -25536.
    const DecimalCase cases[] = {
        {"42", 42},          {"  \t-12x", -12}, {"+7", 7},      {"", 0},          {"abc", 0},
        {"- 5", 0},          {"\n5", 0},        {"65537", 1},   {"40000", -25536}, {"-1", -1},
        // Far beyond 32 bits the low bits are still exact: 10^20 mod 2^16 = 0.
        {"100000000000000000000", 0},
    };
    for (const DecimalCase& c : cases)
        EXPECT_EQ(DecimalPrefixInt16(c.text), c.expected) << '"' << c.text << '"';
}

TEST(DecimalConversion, LowByteOfNegativeAndLargeNumbers)
{
    EXPECT_EQ(DecimalPrefixValue("-1") & 0xFF, 255u);
    EXPECT_EQ(DecimalPrefixValue("256") & 0xFF, 0u);
    EXPECT_EQ(DecimalPrefixValue("4294967551") & 0xFF, 255u);  // 2^32 + 255
}

}  // namespace
