/*
 * Formats a float or a double in its own type through one template, because a float widened to
 * double first would show extra digits.
 */
#include "document/shortest_number.h"

#include <array>
#include <charconv>

namespace {

template <typename Number>
std::string Shortest(Number value)
{
    std::array<char, 64> text;
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} ? std::string(text.data(), end) : std::string("?");
}

}  // namespace

std::string ShortestNumberText(float value) { return Shortest(value); }
std::string ShortestNumberText(double value) { return Shortest(value); }
