#include "render/point_chart.h"

#include "document/color_schemes.h"
#include "platform/gdi/gdi.h"
#include "render/coordinates.h"
#include "render/draw_context.h"
#include "render/point_markers.h"
#include "render/poll_for_abort.h"
#include "render/value_mapping.h"

#include <algorithm>

const std::array<StyleEntry<MarkerRoutine>, kPointStyleCount> PointStyles{{
    {"Circle", CircleMarker},
    {"Square", SquareMarker},
    {"Triangle", TriangleMarker},
    {"Star", StarMarker},
}};

namespace {

// Markers above this size get a thin black outline; smaller ones would be
// mostly outline.
constexpr int16_t kLargestMarkerWithoutOutline = 12;

struct MarkerScale {
    int16_t widthDivisor;
    int16_t minimumSize;
};

// By pointSize code: 0 Tiny, -1 Small, -2 Large, -3 Very Large. Markers grow
// with the plot so that they stay visible on a printer page.
constexpr std::array<MarkerScale, 4> kMarkerScales{{{300, 4}, {200, 8}, {100, 12}, {50, 16}}};

void CreateAndSelectMarkerObjects(int16_t c, int16_t markerSize)
{
    DrawContext.logBrush = LOGBRUSH{BS_SOLID, seriesColor(c), 0};
    DrawContext.brush = CreateBrushIndirect(DrawContext.logBrush);
    DrawContext.logPen = MarkerPen(markerSize);
    DrawContext.pen = CreatePenIndirect(DrawContext.logPen);
    DrawContext.savedBrush = SelectObject(DrawContext.hdc, DrawContext.brush);
    DrawContext.savedPen = SelectObject(DrawContext.hdc, DrawContext.pen);
}

}  // namespace

int16_t MarkerSize(int16_t pointSize, int16_t plotWidth)
{
    // No dialog or load makes another code; such a column is drawn Tiny.
    const int index = pointSize <= 0 && pointSize >= -3 ? -pointSize : 0;
    const MarkerScale& scale = kMarkerScales[static_cast<size_t>(index)];
    return std::max(static_cast<int16_t>(plotWidth / scale.widthDivisor), scale.minimumSize);
}

LOGPEN MarkerPen(int16_t markerSize)
{
    const uint16_t outline = markerSize > kLargestMarkerWithoutOutline ? PS_SOLID : PS_NULL;
    return LOGPEN{outline, POINT{0, 0}, RGB(0, 0, 0)};
}

int16_t PointRowX(const PlotLayout& plot, int16_t r)
{
    return Low16(RowPosition(plot, r));
}

MarkerCall PointStyleMarker(int16_t style, int16_t x, int16_t y, int16_t markerSize)
{
    // No dialog or load makes another style; it is drawn as the first.
    const size_t row = style >= 0 && style < kPointStyleCount ? static_cast<size_t>(style) : 0;
    return PointStyles[row].routine(x, y, markerSize);
}

void DrawPointStyle(int16_t style, int16_t x, int16_t y, int16_t markerSize)
{
    DrawMarkerCall(PointStyleMarker(style, x, y, markerSize));
}

const char* PointStyleName(int16_t n)
{
    if (n < 0 || n >= kPointStyleCount)
        return nullptr;
    return PointStyles[static_cast<size_t>(n)].name;
}

void RenderPointColumn(PlotLayout& plot, const DataColumn& column, int16_t c)
{
    if (plot.rowCount < 2)
        return;
    LowerPositiveMinimum(plot);
    const int16_t markerSize = MarkerSize(column.pointSize, plot.width);
    CreateAndSelectMarkerObjects(c, markerSize);
    DrawContext.seriesRowCount = plot.rowCount;
    for (int16_t r = 0; r < plot.rowCount; ++r) {
        PollForAbort();
        if (DrawContext.abortDrawing)
            break;
        DrawContext.currentRow = r;
        DrawPointStyle(column.style, PointRowX(plot, r), ValueToY(plot, column.values[r]), markerSize);
    }
    RestoreSavedObjects();
    DeleteObject(DrawContext.pen);
    DeleteObject(DrawContext.brush);
}
