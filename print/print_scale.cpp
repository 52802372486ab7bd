/*
 * Turns typed text into a print scale: "250" gives 100, "3" gives 5.
 */
#include "print/print_scale.h"

#include "platform/kernel/decimal.h"

#include <algorithm>

int16_t StoredPrintScale(std::string_view text)
{
    return std::clamp<int16_t>(DecimalPrefixInt16(text), 5, 100);
}
