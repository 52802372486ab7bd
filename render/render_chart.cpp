/*
 * Paints a chart in layers: the target's background, the plot area, the grid and axes, then the
 * columns in index order over them. Columns go either through the bar fast path, which may take
 * several at once, or singly through lock, drawing by chart kind, and unlock.
 */
#include "render/render_chart.h"

#include "bars/bar_bitmap_path.h"
#include "bars/bar_chart.h"
#include "document/column_blocks.h"
#include "document/color_schemes.h"
#include "render/fast_drawing.h"
#include "render/fill_rect_color.h"
#include "render/grid_and_axes.h"
#include "render/line_chart.h"
#include "render/point_chart.h"

namespace {

const ColorScheme& CurrentScheme()
{
    // An index outside the table falls back to scheme 0.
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

void RenderChart(PlotLayout& layout, const GridOptions& gridOptions, std::span<DataColumn> columns, RECT targetRect)
{
    const ColorScheme& scheme = CurrentScheme();
    FillRectColor(targetRect.left, targetRect.top, targetRect.right, targetRect.bottom, scheme.colors[0]);
    FillRectColor(layout.left, layout.top, layout.right, layout.bottom, scheme.colors[1]);
    DrawGridAndAxes(layout, gridOptions);
    // Each column is locked on its own: between two columns nothing is locked.
    for (int16_t c = 0; c < layout.columnCount && static_cast<size_t>(c) < columns.size(); ++c) {
        // Bars into pixels: the fast path draws them, from column c on.
        if (FastDrawing.enabled) {
            const int16_t next = DrawBarColumnsIntoPixels(layout, columns, c);
            if (next != c) {
                // With c = 2 and next = 5, c becomes 4 and the loop's ++c goes on at 5. When next
                // equals c, the column is drawn below instead.
                c = static_cast<int16_t>(next - 1);
                continue;
            }
        }
        // A column whose lock fails is left out, with no unlock, and the loop goes on.
        if (LockColumns(layout, columns) != 0)
            continue;
        RenderColumn(layout, columns[static_cast<size_t>(c)], c);
        UnlockColumns(layout, columns);
    }
}
