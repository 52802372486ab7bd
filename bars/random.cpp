// The small linear congruential generator the Random Offset styles draw
// from. The bar renderer seeds it at every column, so a drawing repeats.

#include "bars/bar_chart.h"

namespace {
constexpr uint32_t kStartState = 1;  // as at program start
uint32_t randomState = kStartState;
}

void SeedRandom(uint16_t seed) { randomState = seed; }

void ResetRandom() { randomState = kStartState; }

int16_t NextRandom()
{
    randomState = randomState * 214013u + 2531011u;  // modulo 2^32
    return static_cast<int16_t>((randomState >> 16) & 0x7FFF);
}
