/*
 * Scans the text once, left to right, and reports no errors.
 */
#include "platform/kernel/decimal.h"

uint32_t DecimalPrefixValue(std::string_view text)
{
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    uint32_t value = 0;  // unsigned: wraps instead of overflowing
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = value * 10u + static_cast<uint32_t>(text[at] - '0');
    // Negates modulo 2^32: "-1" gives 4294967295, whose low 16 bits read back as -1.
    return negative ? 0u - value : value;
}
