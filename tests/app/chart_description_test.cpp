// What a screen reader says of the chart, for documents of each shape.

#include "app/chart_description.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

TEST(ChartDescription, SaysTheKindsAndHowManyColumnsAndRows)
{
    constexpr ChartKind B = ChartKind::Bar, L = ChartKind::Line, P = ChartKind::Point;
    struct Case {
        std::vector<ChartKind> kinds;  // one per column of the document
        int16_t rows;
        const char* said;
    };
    const Case cases[] = {
        {{}, 0, "No data file loaded"},
        {{B, B, B}, 200, "Bar chart, 3 columns, 200 rows"},
        {{L}, 1, "Line chart, 1 column, 1 row"},
        // Columns set to kinds of their own (by scope): each kind once, in
        // the order the columns come.
        {{P, B, P, B}, 24, "Point and bar chart, 4 columns, 24 rows"},
        {{L, B, P, L}, 5, "Line, bar and point chart, 4 columns, 5 rows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        std::array<DataColumn, 8> columns{};
        for (size_t i = 0; i < c.kinds.size(); ++i) columns[i].chartKind = c.kinds[i];
        PlotLayout layout;
        layout.columnCount = static_cast<int16_t>(c.kinds.size());
        layout.rowCount = c.rows;
        EXPECT_EQ(DescribeChart(layout, columns), c.said);
    }
}

}  // namespace
