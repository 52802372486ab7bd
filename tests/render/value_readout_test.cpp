// The value readout's look-up: which bar, point or row lies under a point of
// the plot, on small documents whose positions are worked out by hand, and
// against the pixels the renderer draws; and the text the tooltip shows.

#include "chart/render_chart.h"
#include "chart/value_readout.h"

#include "tests/gdi/canvas.h"
#include "tests/render/render_test_support.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace render_test;

// The plot runs from x 10 to 130 (width 120) and y 0 to 100.
void SetDocument(const std::vector<std::vector<float>>& values, ChartKind kind, float minValue, float maxValue)
{
    SetPlot(layout, 10, 0, 130, 100);
    SetValueRange(layout, minValue, maxValue);
    StoreColumns(values);
    for (size_t c = 0; c < values.size(); ++c) {
        columns[c].chartKind = kind;
        columns[c].barWidthPercent = 100;
    }
}

std::string TextAt(int x, int y)
{
    const std::optional<ValueReadout> readout = ReadoutOfDocument(layout, columns, x, y);
    return readout ? ReadoutText(*readout) : "(none)";
}

struct ReadoutCase {
    const char* name;
    int x;
    int y;
    const char* text;
};

using ValueReadoutTest = RenderTest;

// Two columns of three rows: slot k = 2 * row + column starts at 10 + 20 k
// and is 20 wide; a bar reaches from its left edge to its right edge, both
// included, so neighbours share a pixel column, which the later one covers.
// y = 100 - 10 * value.
TEST_F(ValueReadoutTest, BarsAreFoundByTheirSlotsTopmostFirst)
{
    SetDocument({{2, 10, 4}, {6, 8, 5}}, ChartKind::Bar, 0, 10);
    const ReadoutCase cases[] = {
        {"OnTheFirstBar", 20, 90, "Column 1, row 1: 2"},
        {"AboveTheBarInItsSlot", 20, 10, "Column 1, row 1: 2"},
        {"SharedEdgeGoesToTheLaterColumn", 30, 90, "Column 2, row 1: 6"},
        // Column 1's first bar [30, 50] is drawn after column 0's second [50, 70].
        {"EdgeSharedWithTheNextRowGoesToTheLaterColumn", 50, 90, "Column 2, row 1: 6"},
        {"AboveTheLaterBarTheOneBehindIt", 50, 30, "Column 1, row 2: 10"},
        {"LastRowsBar", 120, 60, "Column 2, row 3: 5"},
        {"RightEdgeOfThePlot", 130, 100, "Column 2, row 3: 5"},
        {"LeftEdgeOfThePlot", 10, 0, "Column 1, row 1: 2"},
        {"LeftOfThePlot", 9, 90, "(none)"},
        {"BelowThePlot", 20, 101, "(none)"},
    };
    for (const ReadoutCase& c : cases)
        EXPECT_EQ(TextAt(c.x, c.y), c.text) << c.name;
}

// At 300 % a bar reaches 20 beyond each side of its slot: column 1's bar of
// row 0 ([10, 70]) covers column 0's of rows 0 and 1, which are drawn
// before it. Where it is short, the taller bar behind it shows and is named.
TEST_F(ValueReadoutTest, OverlappingBarsNameTheOneDrawnOnTop)
{
    SetDocument({{9, 7, 1}, {3, 1, 1}}, ChartKind::Bar, 0, 10);
    for (int c = 0; c < 2; ++c)
        columns[static_cast<size_t>(c)].barWidthPercent = 300;
    const ReadoutCase cases[] = {
        {"OnTheTopBar", 45, 90, "Column 2, row 1: 3"},
        {"AboveTheTopBarTheLaterRowBehindIt", 45, 40, "Column 1, row 2: 7"},
        {"AboveBothTheEarlierRowBehindThem", 25, 15, "Column 1, row 1: 9"},
        {"AboveEveryBarTheTopmostWhoseWidthHoldsIt", 45, 5, "Column 2, row 1: 3"},
    };
    for (const ReadoutCase& c : cases)
        EXPECT_EQ(TextAt(c.x, c.y), c.text) << c.name;
}

// Bars below the zero line reach from it (y 50) down to their value.
TEST_F(ValueReadoutTest, NegativeBarsHangFromTheZeroLine)
{
    SetDocument({{-3, 4.25f, 1}}, ChartKind::Bar, -5, 5);
    EXPECT_EQ(TextAt(30, 70), "Column 1, row 1: -3");
    EXPECT_EQ(TextAt(70, 30), "Column 1, row 2: 4.25");
}

// One row: the bars share the width; points and lines draw nothing.
TEST_F(ValueReadoutTest, OneRow)
{
    SetDocument({{1}, {2}}, ChartKind::Bar, 0, 10);
    EXPECT_EQ(TextAt(69, 95), "Column 1, row 1: 1");
    EXPECT_EQ(TextAt(71, 95), "Column 2, row 1: 2");
    for (ChartKind kind : {ChartKind::Point, ChartKind::Line}) {
        for (int c = 0; c < 2; ++c)
            columns[static_cast<size_t>(c)].chartKind = kind;
        EXPECT_EQ(TextAt(70, 90), "(none)");
    }
}

TEST_F(ValueReadoutTest, NoDocumentNoReadout)
{
    SetPlot(layout, 10, 0, 130, 100);
    EXPECT_EQ(TextAt(50, 50), "(none)");
    layout.columnCount = 2;  // columns without rows
    EXPECT_FALSE(ReadoutAt(layout, columns, 50, 50));
}

// Five rows at x 10, 40, 70, 100, 130. Column 0 rises 1 to 5 (y 90 down to
// 50), column 1 stays at 5 (y 50). A hair line's point is found within 4
// pixels either way.
TEST_F(ValueReadoutTest, LinePointsWithinAFewPixelsElseTheRow)
{
    SetDocument({{1, 2, 3, 4, 5}, {5, 5, 5, 5, 5}}, ChartKind::Line, 0, 10);
    const ReadoutCase cases[] = {
        {"NearAPoint", 43, 76, "Column 1, row 2: 2"},
        {"JustTooFar", 100, 55, "Row 4: 4, 5"},
        {"TwoPointsAsNearTheLaterColumn", 130, 50, "Column 2, row 5: 5"},
        {"TheNearerOfTwoPoints", 70, 53, "Column 2, row 3: 5"},
        {"BetweenRowsTheNearerRow", 56, 10, "Row 3: 3, 5"},
        {"HalfwayTheEarlierRow", 25, 10, "Row 1: 1, 5"},
        {"FirstRowAtTheLeftEdge", 10, 90, "Column 1, row 1: 1"},
    };
    for (const ReadoutCase& c : cases)
        EXPECT_EQ(TextAt(c.x, c.y), c.text) << c.name;
}

// A large marker is found as far out as it is drawn: Very Large markers are
// 16 wide here, so 12 pixels off still names the point; Tiny ones (4) not.
TEST_F(ValueReadoutTest, ALargerMarkerIsFoundFurtherOut)
{
    SetDocument({{1, 2, 3, 4, 5}}, ChartKind::Point, 0, 10);
    columns[0].pointSize = -3;
    EXPECT_EQ(TextAt(40, 68), "Column 1, row 2: 2");
    columns[0].pointSize = 0;
    EXPECT_EQ(TextAt(40, 68), "Row 2: 2");
}

// An all-positive document is drawn with its axis lowered to 0, whether or
// not a drawing has lowered layout's minimum yet: 6 lies at y 25, not on
// the bottom edge.
TEST_F(ValueReadoutTest, PositiveMinimumIsLoweredAsTheRenderersLowerIt)
{
    SetDocument({{6, 8}}, ChartKind::Line, 6, 8);
    EXPECT_EQ(TextAt(10, 25), "Column 1, row 1: 6");
    EXPECT_EQ(layout.minValue, 6.0f) << "the look leaves layout alone";
}

// Every pixel of overlapping bars drawn by the renderer in a column's own
// colour is named as that column by the readout.
TEST_F(ValueReadoutTest, EveryBarPixelNamesTheColumnDrawnThere)
{
    SetDocument({{9, 2, 6, 3}, {4, 8, 1, 7}, {5, 5, 9, 2}}, ChartKind::Bar, 0, 10);
    for (int c = 0; c < 3; ++c)
        columns[static_cast<size_t>(c)].barWidthPercent = static_cast<int16_t>(150 + 50 * c);
    gdi_test::Canvas canvas(140, 101);
    DrawContext.hdc = canvas.dc();
    PlotLayout drawn = layout;
    RenderChart(drawn, gridOptions, columns, RECT{0, 0, 140, 101});
    const QImage pixels = canvas.image();
    int checked = 0;
    for (int y = layout.top; y <= layout.bottom; ++y) {
        for (int x = layout.left; x <= layout.right; ++x) {
            const QRgb pixel = pixels.pixel(x, y) & 0xFFFFFF;
            for (int c = 0; c < 3; ++c) {
                const COLORREF color = kSeriesColorBase + static_cast<COLORREF>(c);
                if (pixel != qRgb(GetRValue(color), GetGValue(color), GetBValue(color)) % 0x1000000u)
                    continue;
                ++checked;
                const std::optional<ValueReadout> readout = ReadoutOfDocument(layout, columns, x, y);
                ASSERT_TRUE(readout) << x << "," << y;
                EXPECT_EQ(readout->values.front().column, c) << x << "," << y;
            }
        }
    }
    EXPECT_GT(checked, 1000) << "the bars were drawn";
}

struct TextCase {
    const char* name;
    ValueReadout readout;
    const char* text;
};

TEST(ValueReadoutText, CountsFromOneWithTheShortestNumberThatReadsBack)
{
    using Kind = ValueReadout::Kind;
    const TextCase cases[] = {
        {"Bar", {Kind::Bar, 119, {{2, 4.25f}}, true}, "Column 3, row 120: 4.25"},
        {"FloatNearestATenth", {Kind::Point, 0, {{0, 53.2f}}, true}, "Column 1, row 1: 53.2"},
        {"Tiny", {Kind::Point, 0, {{0, 1e-7f}}, true}, "Column 1, row 1: 1e-07"},
        {"Negative", {Kind::Bar, 0, {{0, -0.5f}}, true}, "Column 1, row 1: -0.5"},
        {"RowOfEveryColumn", {Kind::Row, 119, {{0, 4.25f}, {1, 3}, {2, 7.5f}}, true}, "Row 120: 4.25, 3, 7.5"},
        {"RowBesideBars", {Kind::Row, 0, {{1, 4.25f}, {2, 7.5f}}, false}, "Row 1: 4.25 (column 2), 7.5 (column 3)"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(ReadoutText(c.readout), c.text) << c.name;

    ValueReadout many{Kind::Row, 4, {}, true};
    for (int16_t c = 0; c < 20; ++c)
        many.values.push_back({c, static_cast<float>(c)});
    EXPECT_EQ(ReadoutText(many), "Row 5: 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, and 8 more");
}

}  // namespace
