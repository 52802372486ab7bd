#pragma once
// Bar charts: the renderer, the bar style table and its dispatcher, the
// colour shading of the bars and the random generator of the offset styles.

#include "document/document.h"
#include "platform/gdi/colorref.h"
#include "render/style_table.h"

#include <array>
#include <cstdint>

constexpr int kBarStyleCount = 22;
extern const std::array<StyleEntry<BarRoutine>, kBarStyleCount> BarStyles;

// Draws column columnIndex as one bar per row beside the other columns' bars.
void RenderBarColumn(PlotLayout& plot, const DataColumn& column, int16_t columnIndex);
// The same bars into pixels, with the brushes and the pen made once for the
// column instead of once a bar; the same pixels. Never for a recording.
void RenderBarColumnWithColumnObjects(PlotLayout& plot, const DataColumn& column, int16_t columnIndex);
// Draws bar style `style` (0 to 21) between left and right, from top (the
// value) to bottom (the zero line), with the brush and pen selected and the
// shading brushes of DrawContext. A style outside the table draws as Simple
// Bars (0).
void DrawBarStyle(int16_t style, int16_t left, int16_t top, int16_t right, int16_t bottom);
// The style a bar `width` units wide is drawn in: its column's, or Simple
// Bars (0) for a bar too narrow for the shapes of the others.
int16_t BarStyleForWidth(int16_t style, int32_t width);
// Whether a bar of `style`, `width` units wide, is drawn with the Simple
// Bars routine (one Rectangle): DrawBarStyle of BarStyleForWidth.
bool DrawsAsSimpleBar(int16_t style, int32_t width);
// The name of bar style n, or nullptr beyond the table.
const char* BarStyleName(int16_t n);

// Each channel raised by 64 (at most 255) or lowered by 64 (at least 0);
// the top byte of the result is 0.
COLORREF LighterShade(COLORREF color);
COLORREF DarkerShade(COLORREF color);

// The generator of the Random Offset styles; its state (bars/bars_state.h)
// is 1 at start-up and the bar renderer seeds it with 100 at every column.
void SeedRandom(uint16_t seed);
int16_t NextRandom();  // 0 to 32767
