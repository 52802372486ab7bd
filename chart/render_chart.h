#pragma once

#include "document/document.h"
#include "platform/gdi/gdi_types.h"

#include <span>

// Draws the whole chart into DrawContext.hdc: targetRect in the window
// background colour, the plot rectangle of layout in the plot background,
// the grid and axes, then every column with the renderer of its kind.
void RenderChart(PlotLayout& plot, const GridOptions& grid, std::span<DataColumn> table, RECT targetRect);
