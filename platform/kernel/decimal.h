#pragma once
// The standard decimal conversion of text to an integer: leading blanks and
// tabs are skipped, one optional '+' or '-' is accepted, then decimal digits up
// to the first other character; no digits give 0.

#include <cstdint>
#include <string_view>

// The number modulo 2^32: its low bits are exact however long the digit run,
// so callers that keep the low 8 or 16 bits get them right without overflow.
uint32_t DecimalPrefixValue(std::string_view text);

// The low 16 bits of the number, as the dialogs and settings keep it.
inline int16_t DecimalPrefixInt16(std::string_view text)
{
    return static_cast<int16_t>(DecimalPrefixValue(text) & 0xFFFF);
}
