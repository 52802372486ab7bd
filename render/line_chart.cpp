#include "render/line_chart.h"

#include "document/color_schemes.h"
#include "platform/gdi/gdi.h"
#include "render/coordinates.h"
#include "render/draw_context.h"
#include "render/line_walk.h"
#include "render/poll_for_abort.h"
#include "render/value_mapping.h"

#include <algorithm>

namespace {

void CreateAndSelectObjects(COLORREF color, int16_t thickness)
{
    DrawingState& dc = DrawContext;
    dc.logBrush = LOGBRUSH{BS_SOLID, color, 0};
    dc.brush = CreateBrushIndirect(dc.logBrush);
    // Shapes get no outline; thin lines are drawn by the pen alone.
    dc.logPen = thickness < kThinnestShapedLine ? LOGPEN{PS_SOLID, POINT{0, 0}, color}
                                                : LOGPEN{PS_NULL, POINT{0, 0}, 0};
    dc.pen = CreatePenIndirect(dc.logPen);
    dc.savedBrush = SelectObject(dc.hdc, dc.brush);
    dc.savedPen = SelectObject(dc.hdc, dc.pen);
}

// Joins the rows' points, skipping any that lie too close to the last point
// joined; the next segment then starts from that point. Polls at every row.
void DrawSegments(const PlotLayout& plot, const float* values, int16_t style, int16_t thickness)
{
    WalkSegments(
        plot, values,
        [](int16_t r) {
            PollForAbort();
            if (DrawContext.abortDrawing)
                return false;
            DrawContext.currentRow = r;
            return true;
        },
        [&](int16_t x1, int16_t y1, int16_t x2, int16_t y2, SegmentPosition position) {
            DrawLineStyle(style, x1, y1, x2, y2, position, thickness);
        });
}

}  // namespace

int16_t LineThickness(int16_t lineWidth, int16_t plotWidth)
{
    switch (lineWidth) {
    case -1: return static_cast<int16_t>(std::max(plotWidth / 200, 5));
    case -2: return static_cast<int16_t>(std::max(plotWidth / 100, 8));
    case -3: return static_cast<int16_t>(std::max(plotWidth / 50, 16));
    default: return 0;  // Hair Line, and any code the dialogs cannot make
    }
}

void RenderLineColumn(PlotLayout& plot, const DataColumn& column, int16_t c)
{
    if (plot.rowCount < 2)
        return;
    LowerPositiveMinimum(plot);
    const int16_t thickness = LineThickness(column.lineWidth, plot.width);
    // A hair line is always a simple line, whatever the column's style.
    const int16_t style = thickness < kThinnestShapedLine ? 0 : column.style;
    CreateAndSelectObjects(seriesColor(c), thickness);
    DrawContext.seriesRowCount = plot.rowCount;
    DrawSegments(plot, column.values, style, thickness);
    RestoreSavedObjects();
    DeleteObject(DrawContext.pen);
    DeleteObject(DrawContext.brush);
}
