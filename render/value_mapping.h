#pragma once
// Where rows and values lie on the plot: the rows of a point or line chart
// spread evenly from the left edge to the right edge, and the value axis
// runs from minValue on the bottom edge to minValue + valueRange on the top
// edge. The renderers draw by these, and the window's value readout finds
// what lies under the pointer by the same.

#include "document/document.h"
#include "render/coordinates.h"

#include <cstdint>

// y = bottom - height * (value - minValue) / valueRange, in double precision,
// truncated toward zero. With a valueRange of 0 every value lies on bottom.
// Inline: the renderers call it once a row, millions of times.
inline int16_t ValueToY(const PlotLayout& plot, float value)
{
    if (plot.valueRange == 0.0f)
        return plot.bottom;
    double offset = static_cast<double>(value) - static_cast<double>(plot.minValue);
    return TruncateToCoordinate(plot.bottom - plot.height * offset / static_cast<double>(plot.valueRange));
}

// Row r's x in a point or line chart (at least 2 rows) before it is taken
// back to 16 bits: monotone in r, rising for a plot of positive width and
// falling for a negative one.
inline int32_t RowPosition(const PlotLayout& plot, int32_t r)
{
    return plot.left + plot.width * r / (plot.rowCount - 1);
}

// The renderers' adjustment before they scale: a positive minValue is lowered
// to 0 and valueRange raised by as much. It stays in layout until the next
// load, so an all-positive document's axis starts at 0 from the first drawing on.
void LowerPositiveMinimum(PlotLayout& plot);
