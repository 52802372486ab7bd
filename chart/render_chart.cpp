/*
 * Paints the chart from back to front: window and plot backgrounds, grid and axes, then the
 * columns in table order, so a later column covers an earlier one. With fast drawing on, the bar,
 * point and line pixel drawers are tried in turn until one returns an index other than c. When
 * none does, the column is locked, drawn by its chart kind and unlocked.
 */
#include "chart/render_chart.h"

#include "bars/bar_bitmap_path.h"
#include "bars/bar_chart.h"
#include "document/column_blocks.h"
#include "document/color_schemes.h"
#include "render/fast_drawing.h"
#include "render/fill_rect_color.h"
#include "render/grid_and_axes.h"
#include "render/line_bitmap_path.h"
#include "render/line_chart.h"
#include "render/point_bitmap_path.h"
#include "render/point_chart.h"

namespace {

const ColorScheme& CurrentScheme()
{
    // An index outside 0 to kMaxSchemes - 1 falls back to scheme 0.
    return SchemeTable[currentScheme >= 0 && currentScheme < kMaxSchemes ? currentScheme : 0];
}

void RenderColumn(PlotLayout& layout, const DataColumn& column, int16_t c)
{
    if (column.dataType != 0)
        return;
    switch (column.chartKind) {
    case ChartKind::Point: RenderPointColumn(layout, column, c); break;
    case ChartKind::Line: RenderLineColumn(layout, column, c); break;
    case ChartKind::Bar: RenderBarColumn(layout, column, c); break;
    }
}

}  // namespace

void RenderChart(PlotLayout& plot, const GridOptions& grid, std::span<DataColumn> table, RECT targetRect)
{
    const ColorScheme& scheme = CurrentScheme();
    FillRectColorAndInside({targetRect.left, targetRect.top, targetRect.right, targetRect.bottom}, scheme.colors[0],
                           {plot.left, plot.top, plot.right, plot.bottom}, scheme.colors[1]);
    DrawGridAndAxes(plot, grid);
    // Each column is locked on its own: between two columns nothing is locked.
    for (int16_t c = 0; c < plot.columnCount && static_cast<size_t>(c) < table.size(); ++c) {
        // Bars, points and thick lines into pixels: the fast paths draw them,
        // from column c on.
        if (FastDrawing.enabled) {
            int16_t next = DrawBarColumnsIntoPixels(plot, table, c);
            if (next == c)
                next = DrawPointColumnsIntoPixels(plot, table, c);
            if (next == c)
                next = DrawLineColumnsIntoPixels(plot, table, c);
            if (next != c) {
                // The drawer has dealt with columns c to next - 1, and the loop's ++c still runs:
                // from c = 2 with next = 5, c becomes 4, then 5.
                c = static_cast<int16_t>(next - 1);
                continue;
            }
        }
        // A failed lock skips only this column, and skips its unlock too.
        if (LockColumns(plot, table) != 0)
            continue;
        RenderColumn(plot, table[static_cast<size_t>(c)], c);
        UnlockColumns(plot, table);
    }
}
