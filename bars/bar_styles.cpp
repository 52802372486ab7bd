// The bar style table: the names the bar options dialog lists, in table
// order, and the routines that draw them. A column stores the index.

#include "bars/bar_chart.h"
#include "bars/bar_slots.h"
#include "bars/bar_style_routines.h"

#include <cstddef>

const std::array<StyleEntry<BarRoutine>, kBarStyleCount> BarStyles{{
    {"Simple Bars", DrawSimpleBar},
    {"Three Dimensional Bars", DrawBlock},
    {"Tubes", DrawTube},
    {"Ladders", DrawLadder},
    {"Stacked Circles", DrawStackedCircles},
    {"Overlapping Circles", DrawOverlappingCircles},
    {"Stacked Spheres", DrawStackedSpheres},
    {"Triangles", DrawTriangle},
    {"Stacked Triangles", DrawStackedTriangles},
    {"Rotating Triangles", DrawRotatingTriangles},
    {"Overlapping Triangles", DrawOverlappingTriangles},
    {"Stacked Diamonds", DrawStackedDiamonds},
    {"Pyramids", DrawPyramid},
    {"Three Dimensional Diamonds", DrawThreeDimensionalDiamonds},
    {"Stacked Coins", DrawStackedCoins},
    {"Stacked Offset Coins", DrawStackedOffsetCoins},
    {"Random Offset Coins", DrawRandomOffsetCoins},
    {"Upward Arrows", DrawUpwardArrow},
    {"Stacked Blocks", DrawStackedBlocks},
    {"Stacked Offset Blocks", DrawStackedOffsetBlocks},
    {"Random Offset Blocks", DrawRandomOffsetBlocks},
    {"Hexagons", DrawHexagon},
}};

namespace {

// A stored style outside the table (a damaged column record) draws as
// Simple Bars rather than reading past the table.
const StyleEntry<BarRoutine>& BarStyleRow(int16_t style)
{
    return BarStyles[static_cast<std::size_t>(style >= 0 && style < kBarStyleCount ? style : 0)];
}

}  // namespace

void DrawBarStyle(int16_t style, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    BarStyleRow(style).routine(left, top, right, bottom);
}

int16_t BarStyleForWidth(int16_t style, int32_t width)
{
    return width < kNarrowestStyledBar ? int16_t{0} : style;
}

bool DrawsAsSimpleBar(int16_t style, int32_t width)
{
    return BarStyleRow(BarStyleForWidth(style, width)).routine == DrawSimpleBar;
}

const char* BarStyleName(int16_t n)
{
    if (n < 0 || n >= kBarStyleCount)
        return nullptr;
    return BarStyles[static_cast<std::size_t>(n)].name;
}
