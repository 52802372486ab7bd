#pragma once

#include <cstdint>
#include <string_view>

// The print scale typed as text, as the print dialog stores it: the standard
// decimal conversion, its low 16 bits as a signed number, then raised to 5
// and lowered to 100.
int16_t StoredPrintScale(std::string_view text);
