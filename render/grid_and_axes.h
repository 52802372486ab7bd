#pragma once

#include "document/document.h"

// Draws the zero line (for values below zero), the grid lines and the axes
// in the scheme's grid colour into DrawContext.hdc.
void DrawGridAndAxes(PlotLayout& plot, const GridOptions& options);
