/*
 * Turns a coordinate into its shortest text with at most four decimals and appends it.
 */
#include "platform/gdi/vector/number_text.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace gdi::vector {

void AppendNumber(std::string& text, double value)
{
    char digits[32];
    std::to_chars_result written;
    if (value == std::trunc(value) && std::fabs(value) < 1e9)
        written = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value));
    else
        written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 4);
    std::string_view shown(digits, static_cast<std::size_t>(written.ptr - digits));
    // Only text with a point is trimmed, so 2.5000 becomes 2.5 while the integer 100 keeps its
    // zeros.
    if (shown.find('.') != std::string_view::npos) {
        while (shown.back() == '0') shown.remove_suffix(1);
        if (shown.back() == '.') shown.remove_suffix(1);
    }
    // A tiny negative such as -0.00001 rounds to -0.0000 and trims to -0.
    if (shown == "-0") shown = "0";
    text += shown;
}

}  // namespace gdi::vector
