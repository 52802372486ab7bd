#include "render/grid_and_axes.h"

#include "document/color_schemes.h"
#include "platform/gdi/gdi.h"
#include "render/coordinates.h"
#include "render/draw_context.h"
#include "render/value_mapping.h"

#include <algorithm>

namespace {

// The zero line is thick enough to stand out from the grid: one unit in 400
// of the plot width, never thinner than 2.
constexpr int16_t kZeroLineWidthDivisor = 400;
constexpr int16_t kZeroLineMinimumWidth = 2;
// Grid lines stay one pixel wide up to 1400 units of plot width.
constexpr int16_t kGridLineWidthDivisor = 1400;

COLORREF GridColor()
{
    return SchemeTable[currentScheme >= 0 && currentScheme < kMaxSchemes ? currentScheme : 0].colors[2];
}

// Creates a solid pen of the grid colour into DrawContext.pen and selects it,
// keeping what it replaced in savedPen.
void SelectGridColorPen(int16_t width)
{
    DrawContext.logPen = LOGPEN{PS_SOLID, POINT{width, width}, GridColor()};
    DrawContext.pen = CreatePenIndirect(DrawContext.logPen);
    DrawContext.savedPen = SelectObject(DrawContext.hdc, DrawContext.pen);
}

// Puts the replaced pen back (never into a recording) and deletes ours.
void ReleaseGridColorPen()
{
    if (!DrawContext.recordingMetafile)
        SelectObject(DrawContext.hdc, DrawContext.savedPen);
    DeleteObject(DrawContext.pen);
}

void Line(int16_t fromX, int16_t fromY, int16_t toX, int16_t toY)
{
    MoveTo(DrawContext.hdc, fromX, fromY);
    LineTo(DrawContext.hdc, toX, toY);
}

// The thick line where the renderers put the value 0; only a document that
// goes below zero has one.
void DrawZeroLine(const PlotLayout& layout)
{
    SelectGridColorPen(std::max(static_cast<int16_t>(layout.width / kZeroLineWidthDivisor), kZeroLineMinimumWidth));
    const int16_t y = ValueToY(layout, 0.0f);
    Line(layout.left, y, layout.right, y);
    ReleaseGridColorPen();
}

void DrawHorizontalGridLines(const PlotLayout& layout, int16_t divisions)
{
    const int32_t span = int32_t{layout.bottom} - layout.top;
    for (int16_t i = 1; i < divisions; ++i) {
        const int16_t y = Low16(layout.top + span * i / divisions);
        Line(layout.left, y, layout.right, y);
    }
}

void DrawVerticalGridLines(const PlotLayout& layout, int16_t divisions)
{
    const int32_t span = int32_t{layout.right} - layout.left;
    for (int16_t i = 1; i < divisions; ++i) {
        const int16_t x = Low16(layout.left + span * i / divisions);
        Line(x, layout.top, x, layout.bottom);
    }
}

// LineTo leaves out its end point: each axis goes one further so that the
// four of them close the corners.
void DrawAxes(const PlotLayout& layout, const GridOptions& options)
{
    const int16_t pastBottom = Low16(layout.bottom + 1);
    const int16_t pastRight = Low16(layout.right + 1);
    if (options.showLeftAxis)
        Line(layout.left, layout.top, layout.left, pastBottom);
    if (options.showRightAxis)
        Line(layout.right, layout.top, layout.right, pastBottom);
    if (options.showTopAxis)
        Line(layout.left, layout.top, pastRight, layout.top);
    if (options.showBottomAxis)
        Line(layout.left, layout.bottom, pastRight, layout.bottom);
}

// Moves every edge of the plot rectangle outward by `units` (inward when
// negative); width and height stay as they are.
void WidenPlotRectangle(PlotLayout& layout, int16_t units)
{
    layout.left = Low16(layout.left - units);
    layout.top = Low16(layout.top - units);
    layout.right = Low16(layout.right + units);
    layout.bottom = Low16(layout.bottom + units);
}

}  // namespace

void DrawGridAndAxes(PlotLayout& plot, const GridOptions& options)
{
    if (!options.showGrid)
        return;
    if (plot.minValue < 0.0f)
        DrawZeroLine(plot);

    SelectGridColorPen(static_cast<int16_t>(plot.width / kGridLineWidthDivisor));
    // Grid lines and axes run along the rectangle one unit outside the plot
    // area, so the axes frame the filled plot background from outside.
    WidenPlotRectangle(plot, 1);
    if (options.verticalDivisions > 1 && options.showHorizontalGrid)
        DrawHorizontalGridLines(plot, options.verticalDivisions);
    if (options.horizontalDivisions > 1 && options.showVerticalGrid)
        DrawVerticalGridLines(plot, options.horizontalDivisions);
    DrawAxes(plot, options);
    WidenPlotRectangle(plot, -1);
    ReleaseGridColorPen();
}
