#include "render/line_chart.h"

#include "document/color_schemes.h"
#include "platform/gdi/gdi.h"
#include "render/coordinates.h"
#include "render/draw_context.h"
#include "render/poll_for_abort.h"
#include "render/value_mapping.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Below this a line is drawn with one-pixel lines, never with shapes.
constexpr int16_t kThinnestShapedLine = 3;
// Points closer than this to the last joined point, both ways, are skipped.
constexpr int kMergeDistance = 2;

bool FarEnough(int16_t x, int16_t y, int16_t px, int16_t py)
{
    return std::abs(Low16(x - px)) > kMergeDistance || std::abs(Low16(y - py)) > kMergeDistance;
}

SegmentPosition PositionOfRow(int16_t r, int16_t rowCount)
{
    if (r == 1)
        return FirstSegment;
    return r == rowCount - 1 ? LastSegment : MiddleSegment;
}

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
// joined; the next segment then starts from that point.
void DrawSegments(const PlotLayout& layout, const float* values, int16_t style, int16_t thickness)
{
    const int16_t rowCount = layout.rowCount;
    int16_t px = 0;
    int16_t py = 0;
    for (int16_t r = 0; r < rowCount; ++r) {
        PollForAbort();
        if (DrawContext.abortDrawing)
            return;
        DrawContext.currentRow = r;
        const int16_t x = Low16(layout.left + layout.width * r / (rowCount - 1));
        const int16_t y = ValueToY(layout, values[r]);
        if (r == 0) {
            px = x;
            py = y;
            continue;
        }
        if (!FarEnough(x, y, px, py))
            continue;
        DrawLineStyle(style, px, py, x, y, PositionOfRow(r, rowCount), thickness);
        px = x;
        py = y;
    }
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
