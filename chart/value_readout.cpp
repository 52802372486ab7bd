#include "chart/value_readout.h"

#include "bars/bar_slots.h"
#include "document/column_blocks.h"
#include "document/shortest_number.h"
#include "render/coordinates.h"
#include "render/line_chart.h"
#include "render/point_chart.h"
#include "render/value_mapping.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

bool Drawn(const DataColumn& column) { return column.dataType == 0 && column.values != nullptr; }

bool IsBars(const DataColumn& column) { return column.chartKind == ChartKind::Bar; }

// The columns the driver draws: those of the layout that the table holds.
int16_t ColumnsDrawn(const PlotLayout& plot, std::span<const DataColumn> table)
{
    return static_cast<int16_t>(std::min<int64_t>(static_cast<int64_t>(table.size()), std::max<int16_t>(plot.columnCount, 0)));
}

// The first row in [0, rows) for which `holds` is true, given that it is
// false up to some row and true from there on; rows when it never holds.
template <class Holds>
int32_t FirstRowWhere(int32_t rows, Holds holds)
{
    int32_t low = 0, high = rows;
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (holds(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// --- Bars -------------------------------------------------------------------

// The pixel columns a bar claims for the readout: its slot, and the bar
// where it is wider than the slot. The bar style draws from left to right
// inclusive (a plain bar's Rectangle reaches right + 1, exclusive).
struct BarReach {
    int32_t left;
    int32_t right;  // inclusive
};

BarReach ReachOf(const PlotLayout& plot, int32_t row, int16_t c, int16_t percent)
{
    const BarSpan slot = BarSlot(plot, row, c);
    const BarSpan bar = DrawnBarSpan(plot, row, c, percent);
    return {std::min(slot.left, bar.left), std::max(slot.right, bar.right)};
}

// The rows [first, end) of column c whose reach holds x: slots step to the
// right row by row, and so do both edges of the reach.
std::pair<int32_t, int32_t> RowsReaching(const PlotLayout& plot, int16_t c, int16_t percent, int x)
{
    const int32_t rows = plot.rowCount;
    const int32_t first = FirstRowWhere(rows, [&](int32_t i) { return ReachOf(plot, i, c, percent).right >= x; });
    const int32_t end = FirstRowWhere(rows, [&](int32_t i) { return ReachOf(plot, i, c, percent).left > x; });
    return {first, std::max(first, end)};
}

// Whether (x, y) is on the drawn body of the bar: from the value to the
// zero line, both included.
bool OnBar(const PlotLayout& plot, const DataColumn& column, int16_t c, int32_t row, int16_t baseY, int x, int y)
{
    const BarSpan bar = DrawnBarSpan(plot, row, c, column.barWidthPercent);
    const int16_t valueY = ValueToY(plot, column.values[row]);
    return x >= bar.left && x <= bar.right && y >= std::min(valueY, baseY) && y <= std::max(valueY, baseY);
}

struct BarHit {
    int16_t column = -1;
    int32_t row = -1;
    bool found() const { return column >= 0; }
};

struct BarHits {
    BarHit onBar;   // the topmost bar drawn under the pointer
    BarHit inSlot;  // the topmost bar whose slot (or width) holds x
};

// Columns are drawn first to last and each column's rows first to last, so
// the topmost is the last column's last row that qualifies.
BarHits FindBars(const PlotLayout& plot, std::span<const DataColumn> table, int x, int y)
{
    BarHits hits;
    if (plot.rowCount <= 0)
        return hits;
    const int16_t baseY = ValueToY(plot, 0.0f);
    for (int16_t c = static_cast<int16_t>(ColumnsDrawn(plot, table) - 1); c >= 0; --c) {
        const DataColumn& column = table[static_cast<size_t>(c)];
        if (!Drawn(column) || !IsBars(column))
            continue;
        const auto [first, end] = RowsReaching(plot, c, column.barWidthPercent, x);
        if (first >= end)
            continue;
        if (!hits.inSlot.found())
            hits.inSlot = {c, end - 1};
        for (int32_t row = end - 1; row >= first; --row)
            if (OnBar(plot, column, c, row, baseY, x, y))
                return {{c, row}, hits.inSlot};
    }
    return hits;
}

// --- Points and lines -------------------------------------------------------

// The row whose x lies nearest to x (the earlier of two as near).
int32_t NearestRow(const PlotLayout& plot, int x)
{
    const int32_t rows = plot.rowCount;
    const bool rising = RowPosition(plot, 0) <= RowPosition(plot, rows - 1);
    const int32_t after = FirstRowWhere(rows, [&](int32_t r) {
        return rising ? RowPosition(plot, r) >= x : RowPosition(plot, r) <= x;
    });
    if (after == 0)
        return 0;
    if (after == rows)
        return rows - 1;
    const int32_t before = after - 1;
    return std::abs(RowPosition(plot, after) - x) < std::abs(RowPosition(plot, before) - x) ? after : before;
}

// How far from its centre a column's point still counts as under the pointer.
int NearDistance(const PlotLayout& plot, const DataColumn& column)
{
    const int half = column.chartKind == ChartKind::Point ? MarkerSize(column.pointSize, plot.width) / 2
                                                           : LineThickness(column.lineWidth, plot.width) / 2;
    return half + kReadoutNearPixels;
}

struct PointHit {
    int16_t column = -1;
    int distance = std::numeric_limits<int>::max();
    bool found() const { return column >= 0; }
};

// Row `row`'s point of the point or line column nearest to (x, y), if one
// is near enough; the topmost of two as near.
PointHit FindPoint(const PlotLayout& plot, std::span<const DataColumn> table, int32_t row, int x, int y)
{
    PointHit hit;
    const int pointX = Low16(RowPosition(plot, row));
    for (int16_t c = static_cast<int16_t>(ColumnsDrawn(plot, table) - 1); c >= 0; --c) {
        const DataColumn& column = table[static_cast<size_t>(c)];
        if (!Drawn(column) || IsBars(column))
            continue;
        const int distance = std::max(std::abs(pointX - x), std::abs(ValueToY(plot, column.values[row]) - y));
        if (distance <= NearDistance(plot, column) && distance < hit.distance)
            hit = {c, distance};
    }
    return hit;
}

ValueReadout RowReadout(const PlotLayout& plot, std::span<const DataColumn> table, int32_t row)
{
    ValueReadout readout{ValueReadout::Kind::Row, row, {}, true};
    for (int16_t c = 0; c < ColumnsDrawn(plot, table); ++c) {
        const DataColumn& column = table[static_cast<size_t>(c)];
        if (Drawn(column) && !IsBars(column))
            readout.values.push_back({c, column.values[row]});
        else
            readout.everyColumn = false;
    }
    return readout;
}

ValueReadout OneValue(ValueReadout::Kind kind, std::span<const DataColumn> table, int16_t c, int32_t row)
{
    return {kind, row, {{c, table[static_cast<size_t>(c)].values[row]}}, true};
}

}  // namespace

std::optional<ValueReadout> ReadoutAt(const PlotLayout& shown, std::span<const DataColumn> table, int x, int y)
{
    if (shown.columnCount <= 0 || shown.rowCount <= 0 || table.empty())
        return std::nullopt;
    if (x < shown.left || x > shown.right || y < shown.top || y > shown.bottom)
        return std::nullopt;
    // Every renderer scales after this adjustment.
    PlotLayout plot = shown;
    LowerPositiveMinimum(plot);

    const BarHits bars = FindBars(plot, table, x, y);
    // Points and lines are drawn only for two rows or more.
    const std::span<const DataColumn> drawn = table.first(static_cast<size_t>(ColumnsDrawn(plot, table)));
    const bool pointColumns =
        plot.rowCount >= 2 && std::any_of(drawn.begin(), drawn.end(), [](const DataColumn& column) {
            return Drawn(column) && !IsBars(column);
        });
    const int32_t row = pointColumns ? NearestRow(plot, x) : 0;
    const PointHit point = pointColumns ? FindPoint(plot, table, row, x, y) : PointHit{};

    // Of a bar and a point both under the pointer, the one drawn later.
    if (point.found() && (!bars.onBar.found() || point.column > bars.onBar.column))
        return OneValue(ValueReadout::Kind::Point, table, point.column, row);
    if (bars.onBar.found())
        return OneValue(ValueReadout::Kind::Bar, table, bars.onBar.column, bars.onBar.row);
    if (bars.inSlot.found())
        return OneValue(ValueReadout::Kind::Bar, table, bars.inSlot.column, bars.inSlot.row);
    if (pointColumns)
        return RowReadout(plot, table, row);
    return std::nullopt;
}

std::optional<ValueReadout> ReadoutOfDocument(PlotLayout& plot, std::span<DataColumn> table, int x, int y)
{
    if (plot.columnCount <= 0 || LockColumns(plot, table) != 0)
        return std::nullopt;
    std::optional<ValueReadout> readout = ReadoutAt(plot, table, x, y);
    UnlockColumns(plot, table);
    return readout;
}

std::string ReadoutText(const ValueReadout& readout)
{
    const std::string row = std::to_string(readout.row + 1);
    if (readout.kind != ValueReadout::Kind::Row) {
        const ReadoutValue& value = readout.values.front();
        return "Column " + std::to_string(value.column + 1) + ", row " + row + ": " + ShortestNumberText(value.value);
    }
    std::string text = "Row " + row + ":";
    const size_t listed = std::min<size_t>(readout.values.size(), kMostListedValues);
    for (size_t k = 0; k < listed; ++k) {
        const ReadoutValue& value = readout.values[k];
        text += (k == 0 ? " " : ", ") + ShortestNumberText(value.value);
        if (!readout.everyColumn)
            text += " (column " + std::to_string(value.column + 1) + ")";
    }
    if (readout.values.size() > listed)
        text += ", and " + std::to_string(readout.values.size() - listed) + " more";
    return text;
}
