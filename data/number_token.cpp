#include "data/number_token.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipDigits(const char* at, const char* end)
{
    while (at < end && IsDigit(*at))
        ++at;
    return at;
}

// Where the number's parts lie within the token.
struct NumberExtent {
    const char* mantissa = nullptr;     // after the sign
    const char* mantissaEnd = nullptr;
    const char* end = nullptr;          // after the exponent, if there is one
    char exponentLetter = 0;            // 0 when there is no exponent
};

// Finds the longest leading part that the number grammar accepts; false if none.
bool FindNumber(std::string_view token, NumberExtent& number)
{
    const char* at = token.data();
    const char* end = at + token.size();
    if (at < end && (*at == '+' || *at == '-'))
        ++at;
    number.mantissa = at;
    const char* integerEnd = SkipDigits(at, end);
    const char* mantissaEnd = integerEnd;
    if (integerEnd < end && *integerEnd == '.') {
        const char* fractionEnd = SkipDigits(integerEnd + 1, end);
        if (integerEnd > at || fractionEnd > integerEnd + 1)
            mantissaEnd = fractionEnd;
    }
    if (mantissaEnd == at)
        return false;
    number.mantissaEnd = number.end = mantissaEnd;

    if (mantissaEnd < end && (*mantissaEnd | 0x20) != 'e' && (*mantissaEnd | 0x20) != 'd')
        return true;
    if (mantissaEnd == end)
        return true;
    const char* exponent = mantissaEnd + 1;
    if (exponent < end && (*exponent == '+' || *exponent == '-'))
        ++exponent;
    const char* exponentEnd = SkipDigits(exponent, end);
    if (exponentEnd > exponent) {
        number.exponentLetter = *mantissaEnd;
        number.end = exponentEnd;
    }
    return true;
}

// Whether a number that does not fit a double is too large (true) or too
// small (false). Its decimal order of magnitude, which lies beyond 300 either
// way, decides: the place of the first non-zero digit relative to the point,
// plus the exponent.
bool IsOverflow(const NumberExtent& number)
{
    std::string_view mantissa(number.mantissa, static_cast<size_t>(number.mantissaEnd - number.mantissa));
    size_t point = std::min(mantissa.find('.'), mantissa.size());
    size_t firstNonZero = mantissa.find_first_of("123456789");
    if (firstNonZero == std::string_view::npos)
        return false;
    long long order = firstNonZero < point ? static_cast<long long>(point - firstNonZero)
                                           : -static_cast<long long>(firstNonZero - point - 1);
    if (number.exponentLetter) {
        std::string_view exponent(number.mantissaEnd + 1, static_cast<size_t>(number.end - number.mantissaEnd - 1));
        bool negative = exponent.front() == '-';
        long long value = 0;  // saturates: only the sign of the sum matters
        for (char digit : exponent)
            if (IsDigit(digit) && value < 1'000'000'000)
                value = value * 10 + (digit - '0');
        order += negative ? -value : value;
    }
    return order > 0;
}

float ToFloat(double value)
{
    constexpr double largest = std::numeric_limits<float>::max();
    if (std::fabs(value) > largest)
        return value < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

// A number beyond the range of a double: infinity or zero, as its order of
// magnitude says.
[[gnu::noinline]] double OutOfRangeValue(std::string_view token)
{
    NumberExtent number;
    return FindNumber(token, number) && IsOverflow(number) ? std::numeric_limits<double>::infinity() : 0.0;
}

// The end of a "d" exponent that starts at `at` (letter, sign, digits), or
// nullptr when there is none.
const char* DExponentEnd(const char* at, const char* end)
{
    if (at == end || (*at | 0x20) != 'd')
        return nullptr;
    const char* digits = at + 1;
    if (digits < end && (*digits == '+' || *digits == '-'))
        ++digits;
    const char* digitsEnd = SkipDigits(digits, end);
    return digitsEnd > digits ? digitsEnd : nullptr;
}

// Reads [at, end) by from_chars, which knows only "e" exponents: a number
// with a "d" exponent at `letter` is read from a copy that spells it "e".
// Kept out of line: its buffers would slow down every other token.
[[gnu::noinline]] std::from_chars_result ReadWithDExponent(const char* at, const char* letter, const char* end, double& value)
{
    std::array<char, 128> shortCopy;
    std::string longCopy;
    size_t length = static_cast<size_t>(end - at);
    char* copy = shortCopy.data();
    if (length > shortCopy.size()) {
        longCopy.assign(at, length);
        copy = longCopy.data();
    } else {
        std::copy(at, end, copy);
    }
    copy[letter - at] = 'e';
    auto result = std::from_chars(copy, copy + length, value);
    return {at + (result.ptr - copy), result.ec};
}

// The exponent after a mantissa at `at` ("e" or "d", a sign, digits): its
// value in `exponent`, 0 when no digits follow the letter (then it is no
// exponent). False when it has more digits than the fast reading takes.
bool ReadShortExponent(const char* at, const char* end, int& exponent)
{
    exponent = 0;
    if (at == end || ((*at | 0x20) != 'e' && (*at | 0x20) != 'd'))
        return true;
    ++at;
    const bool negative = at < end && *at == '-';
    if (at < end && (*at == '+' || *at == '-'))
        ++at;
    const char* digits = at;
    for (; at < end && IsDigit(*at); ++at) {
        if (at - digits == 4)
            return false;  // far beyond the exact range
        exponent = exponent * 10 + (*at - '0');
    }
    exponent = negative ? -exponent : exponent;
    return true;
}

// The common token: digits with an optional point and fraction, and maybe
// an "e" or "d" exponent, whose digits make an integer below 2^53 and whose
// power of ten (the exponent less the fraction's digits) lies within 10^-22
// to 10^22. That integer and that power are exact doubles, and one
// multiplication or division rounds their result correctly, as from_chars
// does. False for any other token, which from_chars then reads.
bool ReadPlainDecimal(const char* at, const char* end, double& value)
{
    constexpr uint64_t kExactLimit = uint64_t{1} << 53;
    static constexpr std::array<double, 23> kPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int kLargestPower = static_cast<int>(kPowersOfTen.size()) - 1;
    uint64_t digits = 0;
    int fractionDigits = 0;
    bool anyDigit = false;
    bool point = false;
    for (; at < end; ++at) {
        if (IsDigit(*at)) {
            if (digits >= kExactLimit / 10)
                return false;  // may leave the exact range
            digits = digits * 10 + static_cast<uint64_t>(*at - '0');
            fractionDigits += point ? 1 : 0;
            anyDigit = true;
        } else if (*at == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    int exponent = 0;
    if (!anyDigit || !ReadShortExponent(at, end, exponent))
        return false;
    const int power = exponent - fractionDigits;
    if (power < -kLargestPower || power > kLargestPower)
        return false;
    value = power < 0 ? static_cast<double>(digits) / kPowersOfTen[static_cast<size_t>(-power)]
                      : static_cast<double>(digits) * kPowersOfTen[static_cast<size_t>(power)];
    return true;
}

}  // namespace

float ConvertNumberToken(std::string_view token)
{
    const char* at = token.data();
    const char* end = at + token.size();
    bool negative = false;
    if (at < end && (*at == '+' || *at == '-')) {
        negative = *at == '-';
        ++at;
    }
    // from_chars would also take a second sign, "inf" and "nan": the grammar
    // wants a digit or a point here.
    if (at == end || !(IsDigit(*at) || *at == '.'))
        return 0.0f;
    double value = 0.0;
    if (ReadPlainDecimal(at, end, value))
        return ToFloat(negative ? -value : value);
    auto [stop, error] = std::from_chars(at, end, value);
    if (error == std::errc::invalid_argument)
        return 0.0f;  // a point without digits
    if (const char* exponentEnd = DExponentEnd(stop, end))
        error = ReadWithDExponent(at, stop, exponentEnd, value).ec;
    if (error == std::errc::result_out_of_range)
        value = OutOfRangeValue(token);
    return ToFloat(negative ? -value : value);
}
