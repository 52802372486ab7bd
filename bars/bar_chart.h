#pragma once

#include "app/document.h"
#include "platform/gdi/colorref.h"
#include "render/style_table.h"

#include <array>
#include <cstdint>

constexpr int kBarStyleCount = 22;
extern const std::array<StyleEntry<BarRoutine>, kBarStyleCount> BarStyles;

// Draws column columnIndex as one bar per row beside the other columns' bars.
void RenderBarColumn(PlotLayout& layout, const DataColumn& column, int16_t columnIndex);
// Draws bar style `style` (0 to 21) between left and right, from top to bottom.
void DrawBarStyle(int16_t style, int16_t left, int16_t top, int16_t right, int16_t bottom);
// The name of bar style n, or nullptr beyond the table.
const char* BarStyleName(int16_t n);

COLORREF LighterShade(COLORREF color);
COLORREF DarkerShade(COLORREF color);

void SeedRandom(uint16_t seed);
int16_t NextRandom();  // 0 to 32767
