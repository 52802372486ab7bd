#include "data/number_token.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace {

struct TokenCase {
    std::string token;
    float expected;
};

TEST(NumberToken, ConvertsTheLongestLeadingNumber)
{
    const TokenCase cases[] = {
        {"1.5e3", 1500.0f}, {"2d2", 200.0f},   {"2D+2", 200.0f}, {"5E-1", 0.5f},   {"-.5", -0.5f},
        {"+7x", 7.0f},      {"abc", 0.0f},     {"3;4", 3.0f},    {"42", 42.0f},    {"1.", 1.0f},
        {"1.e2", 100.0f},   {".5.5", 0.5f},    {"1e", 1.0f},     {"1e+", 1.0f},    {"1d-x", 1.0f},
        {".", 0.0f},        {"-", 0.0f},       {"+", 0.0f},      {"", 0.0f},       {"--1", 0.0f},
        {"0x10", 0.0f},     {"inf", 0.0f},     {"nan", 0.0f},    {"-0", -0.0f},    {"0.1", 0.1f},
        {";5", 0.0f},       {"12e3e4", 12000.0f},
    };
    for (const TokenCase& c : cases) {
        float value = ConvertNumberToken(c.token);
        EXPECT_EQ(value, c.expected) << '"' << c.token << '"';
        EXPECT_EQ(std::signbit(value), std::signbit(c.expected)) << '"' << c.token << '"';
    }
}

TEST(NumberToken, MagnitudesBeyondTheFloatRangeGiveTheLargestFloat)
{
    const TokenCase cases[] = {
        {"1e39", FLT_MAX},    {"-1e39", -FLT_MAX},   {"1e400", FLT_MAX},   {"-1d400", -FLT_MAX},
        {"0.0001e400", FLT_MAX}, {"1e999999999999999999", FLT_MAX},
        {"3.4028235e38", FLT_MAX},  // rounds to the largest float itself
        {"1e-400", 0.0f},     {"1e-50", 0.0f},       {"-1e-400", -0.0f},   {"1000e-999999999999", 0.0f},
        {"1" + std::string(400, '0') + "e-400", 1.0f},
    };
    for (const TokenCase& c : cases)
        EXPECT_EQ(ConvertNumberToken(c.token), c.expected) << '"' << c.token.substr(0, 40) << '"';
}

TEST(NumberToken, RoundsToDoubleFirstThenToFloat)
{
    // Just above the midpoint between 1 and the next float: straight to float
    // it would round up; through double it lands on the midpoint, then to even.
    EXPECT_EQ(ConvertNumberToken("1.000000059604644775390625000001"), 1.0f);
    EXPECT_EQ(ConvertNumberToken("1.000000059604644775390625000001d0"), 1.0f);
}

TEST(NumberToken, LongDigitRunsAreExact)
{
    std::string digits = "0." + std::string(3000, '0') + "1e3001";
    EXPECT_EQ(ConvertNumberToken(digits), 1.0f);
    EXPECT_EQ(ConvertNumberToken("0." + std::string(3000, '0') + "1d3001"), 1.0f);
}

}  // namespace
