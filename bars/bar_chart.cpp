#include "bars/bar_chart.h"

// Placeholder until the bar renderer lands.
const std::array<StyleEntry<BarRoutine>, kBarStyleCount> BarStyles{};
void RenderBarColumn(PlotLayout&, const DataColumn&, int16_t) {}
void DrawBarStyle(int16_t, int16_t, int16_t, int16_t, int16_t) {}
const char* BarStyleName(int16_t) { return nullptr; }
COLORREF LighterShade(COLORREF color) { return color; }
COLORREF DarkerShade(COLORREF color) { return color; }
void SeedRandom(uint16_t) {}
int16_t NextRandom() { return 0; }
