// The bar renderer: one bar per row, in the row's slot beside the bars of
// the other columns, from the zero line to the value, drawn by the column's
// bar style with freshly made brushes and outline pen.

#include "bars/bar_chart.h"

#include "bars/bar_slots.h"

#include "document/color_schemes.h"
#include "platform/gdi/gdi.h"
#include "render/coordinates.h"
#include "render/draw_context.h"
#include "render/poll_for_abort.h"
#include "render/value_mapping.h"

#include <optional>

namespace {

HBRUSH SolidBrush(COLORREF color)
{
    DrawContext.logBrush.lbStyle = BS_SOLID;
    DrawContext.logBrush.lbColor = color;
    return CreateBrushIndirect(DrawContext.logBrush);
}

HPEN OutlinePen(COLORREF color)
{
    DrawContext.logPen.lopnStyle = PS_SOLID;
    DrawContext.logPen.lopnWidth = POINT{0, 0};
    DrawContext.logPen.lopnColor = color;
    return CreatePenIndirect(DrawContext.logPen);
}

struct BarColors {
    COLORREF background;
    COLORREF color;
};

// The five objects of one bar, or of one column when they are made once
// for all its bars; the pen is black around bars wider than 3 units.
void MakeBarObjects(const BarColors& colors, int32_t width)
{
    DrawContext.backBrush = SolidBrush(colors.background);
    DrawContext.brush = SolidBrush(colors.color);
    DrawContext.lightBrush = SolidBrush(LighterShade(colors.color));
    DrawContext.darkBrush = SolidBrush(DarkerShade(colors.color));
    DrawContext.pen = OutlinePen(width > kWidestSelfOutlinedBar ? RGB(0, 0, 0) : colors.color);
}

void DeleteBarObjects()
{
    DeleteObject(DrawContext.pen);
    DeleteObject(DrawContext.brush);
    DeleteObject(DrawContext.backBrush);
    DeleteObject(DrawContext.lightBrush);
    DeleteObject(DrawContext.darkBrush);
}

// In 16 bits, as the program has always taken it: a bar wider than 32767
// units has a negative width and is drawn as Simple Bars.
int16_t WidthOf(BarSpan bar) { return Low16(bar.right - bar.left); }

void DrawBarStyleOf(BarSpan bar, int16_t valueY, int16_t baseY, int16_t style)
{
    const int16_t width = WidthOf(bar);
    DrawBarStyle(BarStyleForWidth(style, width), bar.left, valueY, bar.right, baseY);
}

void DrawBar(BarSpan bar, int16_t valueY, int16_t baseY, int16_t style, const BarColors& colors)
{
    MakeBarObjects(colors, WidthOf(bar));
    DrawContext.savedBrush = SelectObject(DrawContext.hdc, DrawContext.brush);
    DrawContext.savedPen = SelectObject(DrawContext.hdc, DrawContext.pen);
    DrawBarStyleOf(bar, valueY, baseY, style);
    RestoreSavedObjects();
    DeleteBarObjects();
}

// The bars of a column whose edges all fit 16 bits, drawn with one set of
// objects: what each bar finds selected when its style starts, and what
// the device context holds afterwards, is what the objects made anew for
// every bar would give. Not for a recording: its content is the calls.
void DrawBarsWithColumnObjects(const PlotLayout& plot, const DataColumn& column, int16_t c, int16_t baseY,
                               const BarColors& colors, const ColumnBars& bars)
{
    MakeBarObjects(colors, bars.barWidth);
    const HBRUSH savedBrush = SelectObject(DrawContext.hdc, DrawContext.brush);
    const HPEN savedPen = SelectObject(DrawContext.hdc, DrawContext.pen);
    bool first = true;
    SlotPositions slots(plot, c, 0);
    for (int32_t i = 0; i < plot.rowCount; ++i, slots.next()) {
        PollForAbort();
        if (DrawContext.abortDrawing)
            break;
        // A style may leave other objects selected: the next bar starts
        // from the column's own again.
        if (!first) {
            SelectObject(DrawContext.hdc, DrawContext.brush);
            SelectObject(DrawContext.hdc, DrawContext.pen);
        }
        first = false;
        DrawContext.savedBrush = savedBrush;
        DrawContext.savedPen = savedPen;
        const int16_t left = Low16(plot.left + slots.position() + bars.offset);
        const BarSpan bar{left, Low16(left + bars.barWidth)};
        DrawBarStyleOf(bar, ValueToY(plot, column.values[i]), baseY, column.style);
    }
    DrawContext.savedBrush = savedBrush;
    DrawContext.savedPen = savedPen;
    RestoreSavedObjects();
    DeleteBarObjects();
}

const ColorScheme& CurrentScheme()
{
    return SchemeTable[currentScheme >= 0 && currentScheme < kMaxSchemes ? currentScheme : 0];
}

}  // namespace

namespace {

enum class BarObjects { PerBar, PerColumn };

void RenderBars(PlotLayout& plot, const DataColumn& column, int16_t columnIndex, BarObjects objects)
{
    const BarColors colors{CurrentScheme().colors[1], seriesColor(columnIndex)};
    LowerPositiveMinimum(plot);
    const int16_t baseY = ValueToY(plot, 0.0f);
    // Every column draws the same random offsets at every drawing.
    SeedRandom(100);
    // Without columns or values there are no slots to divide the width into.
    if (plot.columnCount <= 0 || column.values == nullptr)
        return;
    if (objects == BarObjects::PerColumn) {
        if (const std::optional<ColumnBars> bars = BarsInRange(plot, column.barWidthPercent, columnIndex)) {
            DrawBarsWithColumnObjects(plot, column, columnIndex, baseY, colors, *bars);
            return;
        }
    }
    for (int32_t i = 0; i < plot.rowCount; ++i) {
        PollForAbort();
        if (DrawContext.abortDrawing)
            break;
        const BarSpan bar = DrawnBarSpan(plot, i, columnIndex, column.barWidthPercent);
        const int16_t valueY = ValueToY(plot, column.values[i]);
        DrawBar(bar, valueY, baseY, column.style, colors);
    }
}

}  // namespace

void RenderBarColumn(PlotLayout& plot, const DataColumn& column, int16_t columnIndex)
{
    RenderBars(plot, column, columnIndex, BarObjects::PerBar);
}

void RenderBarColumnWithColumnObjects(PlotLayout& plot, const DataColumn& column, int16_t columnIndex)
{
    RenderBars(plot, column, columnIndex, BarObjects::PerColumn);
}
