/*
 * Picks the column a chart options dialog opens with and writes a chosen style back to the columns
 * in scope, checking it against each column's own kind.
 */
#include "options/chart_options_scope.h"

#include "bars/bar_chart.h"
#include "render/line_chart.h"
#include "render/point_chart.h"

const DataColumn& ShownColumn()
{
    static const DataColumn defaults;
    if (Scope == ScopeAll) return columns[0];
    if (Scope < 0 || Scope >= kMaxColumns) return defaults;
    return columns[static_cast<std::size_t>(Scope)];
}

bool StyleFitsKind(int16_t style, ChartKind kind)
{
    switch (kind) {
    case ChartKind::Point: return style >= 0 && style < kPointStyleCount;
    case ChartKind::Line: return style >= 0 && style < kLineStyleCount;
    case ChartKind::Bar: return style >= 0 && style < kBarStyleCount;
    }
    return false;
}

void StoreStyleInScope(int16_t style)
{
    ForEachColumnInScope([style](DataColumn& column) {
        // Tested per column, since a scope of all columns can mix kinds whose style tables differ
        // in length.
        if (StyleFitsKind(style, column.chartKind)) column.style = style;
    });
}
