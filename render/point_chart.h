#pragma once

#include "document/document.h"
#include "platform/gdi/gdi_types.h"
#include "render/point_markers.h"
#include "render/style_table.h"

#include <array>
#include <cstdint>

// A point style: the marker call about (x, y), markerSize units across.
// Drawing it and painting it into pixels both start from this call.
using MarkerRoutine = MarkerCall (*)(int16_t x, int16_t y, int16_t markerSize);

constexpr int kPointStyleCount = 4;
extern const std::array<StyleEntry<MarkerRoutine>, kPointStyleCount> PointStyles;

// Draws column c as one marker per row. The column data is locked.
void RenderPointColumn(PlotLayout& plot, const DataColumn& column, int16_t c);
// The call marker `style` (0 to 3) makes about (x, y); a style outside the
// table as the first.
MarkerCall PointStyleMarker(int16_t style, int16_t x, int16_t y, int16_t markerSize);
// Draws marker `style` about (x, y) with the selected pen and brush: the
// call PointStyleMarker gives.
void DrawPointStyle(int16_t style, int16_t x, int16_t y, int16_t markerSize);
// The markers' size in units for a column's pointSize code on a plot this wide.
int16_t MarkerSize(int16_t pointSize, int16_t plotWidth);
// The pen markers of that size are outlined with (PS_NULL: none).
LOGPEN MarkerPen(int16_t markerSize);
// Where row r's marker lies across the plot: row 0 on the left, the last
// row on the right.
int16_t PointRowX(const PlotLayout& plot, int16_t r);
// The name of point style n, or nullptr beyond the table.
const char* PointStyleName(int16_t n);
