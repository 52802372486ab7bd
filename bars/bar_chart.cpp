// The bar renderer: one bar per row, in the row's slot beside the bars of
// the other columns, from the zero line to the value, drawn by the column's
// bar style with freshly made brushes and outline pen.

#include "bars/bar_chart.h"

#include "document/color_schemes.h"
#include "platform/gdi/gdi.h"
#include "render/coordinates.h"
#include "render/draw_context.h"
#include "render/poll_for_abort.h"
#include "render/value_mapping.h"

namespace {

// Narrower bars are always drawn as Simple Bars; 3 units or less get an
// outline in their own colour, so no dark edge swallows them.
constexpr int kNarrowestStyledBar = 5;
constexpr int kWidestSelfOutlinedBar = 3;

struct BarSpan {
    int16_t left;
    int16_t right;
};

// Row i's slot for column c. The product can pass 32 bits in a large
// document (16384 rows of 301 columns on a wide plot), so it is taken in 64:
// where 32 bits suffice the result is the same.
BarSpan Slot(const PlotLayout& layout, int32_t i, int32_t c)
{
    const int64_t columnCount = layout.columnCount;
    const int64_t rowCount = layout.rowCount;
    const int64_t position = (i * columnCount + c) * layout.width / columnCount / rowCount;
    const int16_t left = Low16(static_cast<int32_t>(layout.left + position));
    const int32_t slotWidth = layout.width / layout.columnCount / layout.rowCount;
    return {left, Low16(left + slotWidth)};
}

// Narrows the slot to percent of its width, centred; the margin is halved
// by an arithmetic shift (rounding toward minus infinity). The result is at
// least one unit wide.
BarSpan Narrowed(BarSpan bar, int16_t percent)
{
    if (percent != 100) {
        const int32_t slotWidth = bar.right - bar.left;
        const int32_t barWidth = slotWidth * percent / 100;
        const int32_t margin = (slotWidth - barWidth) >> 1;
        bar.left = Low16(bar.left + margin);
        bar.right = Low16(bar.right - margin);
    }
    if (bar.right <= bar.left)
        bar.right = Low16(bar.left + 1);
    return bar;
}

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

void DrawBar(BarSpan bar, int16_t valueY, int16_t baseY, int16_t style, COLORREF background, COLORREF color)
{
    // In 16 bits, as the program has always taken it: a bar wider than 32767
    // units has a negative width and is drawn as Simple Bars.
    const int16_t width = Low16(bar.right - bar.left);
    DrawContext.backBrush = SolidBrush(background);
    DrawContext.brush = SolidBrush(color);
    DrawContext.lightBrush = SolidBrush(LighterShade(color));
    DrawContext.darkBrush = SolidBrush(DarkerShade(color));
    DrawContext.pen = OutlinePen(width > kWidestSelfOutlinedBar ? RGB(0, 0, 0) : color);
    DrawContext.savedBrush = SelectObject(DrawContext.hdc, DrawContext.brush);
    DrawContext.savedPen = SelectObject(DrawContext.hdc, DrawContext.pen);
    DrawBarStyle(width < kNarrowestStyledBar ? int16_t{0} : style, bar.left, valueY, bar.right, baseY);
    RestoreSavedObjects();
    DeleteObject(DrawContext.pen);
    DeleteObject(DrawContext.brush);
    DeleteObject(DrawContext.backBrush);
    DeleteObject(DrawContext.lightBrush);
    DeleteObject(DrawContext.darkBrush);
}

const ColorScheme& CurrentScheme()
{
    return SchemeTable[currentScheme >= 0 && currentScheme < kMaxSchemes ? currentScheme : 0];
}

}  // namespace

void RenderBarColumn(PlotLayout& plot, const DataColumn& column, int16_t columnIndex)
{
    const COLORREF color = seriesColor(columnIndex);
    const COLORREF background = CurrentScheme().colors[1];
    LowerPositiveMinimum(plot);
    const int16_t baseY = ValueToY(plot, 0.0f);
    // Every column draws the same random offsets at every drawing.
    SeedRandom(100);
    // Without columns or values there are no slots to divide the width into.
    if (plot.columnCount <= 0 || column.values == nullptr)
        return;
    for (int32_t i = 0; i < plot.rowCount; ++i) {
        PollForAbort();
        if (DrawContext.abortDrawing)
            break;
        const BarSpan bar = Narrowed(Slot(plot, i, columnIndex), column.barWidthPercent);
        const int16_t valueY = ValueToY(plot, column.values[i]);
        DrawBar(bar, valueY, baseY, column.style, background, color);
    }
}
