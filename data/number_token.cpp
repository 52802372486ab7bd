#include "data/number_token.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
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
    bool negative = false;
    char exponentLetter = 0;            // 0 when there is no exponent
};

// Finds the longest leading part that the number grammar accepts; false if none.
bool FindNumber(std::string_view token, NumberExtent& number)
{
    const char* at = token.data();
    const char* end = at + token.size();
    if (at < end && (*at == '+' || *at == '-')) {
        number.negative = *at == '-';
        ++at;
    }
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

}  // namespace

float ConvertNumberToken(std::string_view token)
{
    NumberExtent number;
    if (!FindNumber(token, number))
        return 0.0f;

    // from_chars reads the mantissa and an "e" exponent; a "d" exponent is
    // spelled as "e" in a copy first.
    std::string_view text(number.mantissa, static_cast<size_t>(number.end - number.mantissa));
    std::array<char, 128> shortCopy;
    std::string longCopy;
    if ((number.exponentLetter | 0x20) == 'd') {
        char* copy = shortCopy.data();
        if (text.size() > shortCopy.size()) {
            longCopy.assign(text);
            copy = longCopy.data();
        } else {
            text.copy(copy, text.size());
        }
        copy[number.mantissaEnd - number.mantissa] = 'e';
        text = std::string_view(copy, text.size());
    }

    double value = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range)
        value = IsOverflow(number) ? std::numeric_limits<double>::infinity() : 0.0;
    return ToFloat(number.negative ? -value : value);
}
