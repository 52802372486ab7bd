#include "data/number_token.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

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

// The float of the double from_chars reads from the token (with a "d"
// exponent spelled "e"), the largest float of its sign beyond the float range.
float FromCharsFloat(std::string token)
{
    std::replace(token.begin(), token.end(), 'd', 'e');
    std::replace(token.begin(), token.end(), 'D', 'E');
    const bool negative = token.front() == '-';
    double value = 0;
    std::from_chars(token.data() + (negative ? 1 : 0), token.data() + token.size(), value);
    const double signedValue = negative ? -value : value;
    return std::fabs(signedValue) > FLT_MAX ? std::copysign(FLT_MAX, static_cast<float>(signedValue))
                                            : static_cast<float>(signedValue);
}

std::string DigitRun(std::mt19937_64& random, int length)
{
    std::string run;
    for (int i = 0; i < length; ++i)
        run += static_cast<char>('0' + random() % 10);
    return run;
}

// Digits with a point somewhere in them, at random lengths around the limits
// of exact doubles.
std::string RandomMantissa(std::mt19937_64& random)
{
    const int whole = static_cast<int>(random() % 18), fraction = static_cast<int>(random() % 25);
    std::string token = (random() % 4 == 0 ? "-" : "") + DigitRun(random, whole);
    if (fraction > 0 || whole == 0)
        token += "." + DigitRun(random, std::max(fraction, 1));
    return token;
}

void ExpectFromCharsBits(const std::vector<std::string>& tokens)
{
    for (const std::string& token : tokens) {
        const float expected = FromCharsFloat(token);
        const float converted = ConvertNumberToken(token);
        ASSERT_EQ(std::memcmp(&converted, &expected, sizeof expected), 0) << token;
    }
}

// Plain decimals (digits, a point, a fraction, no exponent) of every length
// around the limits of exact doubles, and a few with exponents, against the
// double from_chars reads taken to a float: the same bits.
TEST(NumberToken, PlainDecimalsAreTheDoubleFromCharsReads)
{
    std::mt19937_64 random(16);
    std::vector<std::string> tokens{"9007199254740991", "9007199254740993", "900719925474099.3", "0.1", "-0.0",
                                    "1." + std::string(22, '1'), "1." + std::string(23, '1'), "00000000000000000012.5",
                                    "123456789012345678901234567890", "7.", ".7", "-99.95", "3.4028236e38"};
    for (int n = 0; n < 20000; ++n)
        tokens.push_back(RandomMantissa(random));
    ExpectFromCharsBits(tokens);
}

// The same with exponents of both letters in both cases and either sign,
// their powers of ten in and around the range that is read without
// from_chars, and past the float range.
TEST(NumberToken, ExponentsAreTheDoubleFromCharsReads)
{
    std::mt19937_64 random(17);
    std::vector<std::string> tokens{"9007199254740991e22", "9007199254740993e-22", "1e22", "1e23", "1e-22", "1e-23",
                                    "1.5e-22", "15e-23", "4.7e38", "-9.99e45", "1e-46", "0e-30", "0e9999",
                                    "1.000000059604644775390625e0", "1e0022", "1e00022", "1e-0022", "1e-00022"};
    const char* letters[] = {"e", "E", "d", "D"};
    const char* signs[] = {"", "+", "-"};
    for (int n = 0; n < 20000; ++n)
        tokens.push_back(RandomMantissa(random) + letters[random() % 4] + signs[random() % 3] +
                         std::to_string(random() % 50));
    ExpectFromCharsBits(tokens);
}

}  // namespace
