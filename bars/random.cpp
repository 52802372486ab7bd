// The small linear congruential generator the Random Offset styles draw
// from. The bar renderer seeds it at every column, so a drawing repeats;
// its state is the bars layer's (bars/bars_state.h).

#include "bars/bar_chart.h"
#include "bars/bars_state.h"

void SeedRandom(uint16_t seed) { barRandomState = seed; }

int16_t NextRandom()
{
    barRandomState = barRandomState * 214013u + 2531011u;  // modulo 2^32
    return static_cast<int16_t>((barRandomState >> 16) & 0x7FFF);
}
