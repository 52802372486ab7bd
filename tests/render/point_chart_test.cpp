// The point renderer and its markers: the exact stream of one column, marker
// sizes and outlines, row positions, the value axis and its lowering, and the
// style table.

#include "render/point_chart.h"

#include "render/point_markers.h"
#include "tests/render/render_test_support.h"

#include <cstdio>
#include <cstring>

namespace {

using namespace render_test;

// The plot is 512 units wide and 384 high, so half-way rows and values fall on whole units such as
// 320 and 240. With recordingMetafile set, the renderer deletes its pen and brush without first
// selecting the stock objects back, which keeps the expected streams short.
class PointChart : public RenderTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first so that the plot and the recording flag set here have the
        // last word.
        RenderTest::SetUp();
        SetPlot(layout, 64, 48, 576, 432);
        DrawContext.recordingMetafile = 1;
    }

    // Stores the values as column 0 of the document and records its drawing.
    std::string DrawColumn(const std::vector<float>& values)
    {
        // Tests set pointSize and style in columns[0] before calling DrawColumn, so storing the
        // values must leave those settings alone. The renderer then runs between the lock and its
        // matching unlock.
        StoreColumns({values});
        // An EXPECT rather than an ASSERT, because a fatal assertion can only be used in a
        // function that returns void.
        EXPECT_EQ(LockColumns(layout, columns), 0);
        std::string dump = Recorded([] { RenderPointColumn(layout, columns[0], 0); });
        UnlockColumns(layout, columns);
        return dump;
    }

    // The shape records of a dump, in order.
    static std::vector<std::string> Markers(const std::string& dump)
    {
        // Each marker is a single shape record, so entry r of the result belongs to row r,
        // whatever object records surround it.
        std::vector<std::string> markers;
        for (const std::string& line : Lines(dump))
            if (StartsWith(line, "ELLIPSE") || StartsWith(line, "RECTANGLE") || StartsWith(line, "POLYGON"))
                markers.push_back(line);
        return markers;
    }
};

TEST_F(PointChart, DrawsOneColumnWithItsOwnBrushAndPen)
{
    SetValueRange(layout, -2, 6);
    columns[0].pointSize = -1;  // Small: 8 units, no outline
    // Rows stand at x = 64 + 512 * r / 2, giving 64, 320 and 576. The value 2 lies 4 above the
    // minimum in a range of 8, so its y is 432 - 384 * 4 / 8 = 240, and a marker of 8 units
    // reaches 4 to each side.
    const std::string dump = DrawColumn({-2, 6, 2});
    EXPECT_EQ(dump, JoinLines({
                        "CREATEBRUSHINDIRECT style=0 color=0x00000010 hatch=0",
                        "SELECTOBJECT 0",
                        "CREATEPENINDIRECT style=5 width=0,0 color=0x00000000",
                        "SELECTOBJECT 1",
                        "ELLIPSE 60 428 68 436",  // -2 on bottom
                        "ELLIPSE 316 44 324 52",  // 6 on top
                        "ELLIPSE 572 236 580 244",
                        "DELETEOBJECT 1",  // the pen first, then the brush
                        "DELETEOBJECT 0",
                    }));
    // The row count and the index of the last row drawn stay in DrawContext after the renderer
    // returns.
    EXPECT_EQ(DrawContext.seriesRowCount, 3);
    EXPECT_EQ(DrawContext.currentRow, 2);
    EXPECT_EQ(layout.minValue, -2.0f);  // a negative minimum is left alone
    EXPECT_EQ(layout.valueRange, 8.0f);
}

TEST_F(PointChart, SelectsTheBrushAndThenThePenBackOutsideARecording)
{
    SetValueRange(layout, 0, 1);
    DrawContext.recordingMetafile = 0;
    const std::vector<std::string> lines = Lines(DrawColumn({0, 1}));
    // Four object records, two markers, four records of selecting back (6 to 9) and two deletions.
    // The count is asserted because the fixed indexes below would otherwise read past the end.
    ASSERT_EQ(lines.size(), 12u);
    ExpectStockBrushThenPenSelectedBack(lines, 6);
    EXPECT_EQ(lines[10], "DELETEOBJECT 1");
    EXPECT_EQ(lines[11], "DELETEOBJECT 0");
}

TEST_F(PointChart, MarkerSizeFollowsTheSizeCodeAndThePlotWidth)
{
    struct Case {
        int16_t width;
        int16_t pointSize;
        int16_t markerSize;
    };
    const Case cases[] = {
        {640, 0, 4},   {640, -1, 8},   {640, -2, 12},  {640, -3, 16},
        {2400, 0, 8},  {2400, -1, 12}, {2400, -2, 24}, {2400, -3, 48},
        {640, 5, 4},   {2400, -4, 8},  // codes no dialog makes: Tiny
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " wide, size code " << c.pointSize);
        SetPlot(layout, 0, 0, c.width, 400);
        SetValueRange(layout, 0, 1);
        columns[0].pointSize = c.pointSize;
        // Both values equal the minimum, which puts the markers on the bottom edge whatever their
        // size.
        const std::string dump = DrawColumn({0, 0});
        const int h = c.markerSize / 2;
        // Row 0 stands on (0, 400).
        EXPECT_EQ(Markers(dump)[0], "ELLIPSE " + std::to_string(-h) + " " + std::to_string(400 - h) + " " +
                                        std::to_string(h) + " " + std::to_string(400 + h));
        // A marker of 12 units still gets the null pen (style 5); the next size in the table, 16,
        // gets the black outline.
        const bool outlined = c.markerSize > 12;
        EXPECT_EQ(Lines(dump)[2], outlined ? "CREATEPENINDIRECT style=0 width=0,0 color=0x00000000"
                                           : "CREATEPENINDIRECT style=5 width=0,0 color=0x00000000");
    }
}

TEST_F(PointChart, RowsSpreadFromLeftToRight)
{
    struct Case {
        std::vector<float> values;
        std::vector<int> xs;
    };
    // The product is formed before the division: row 5 of seven gives 2560 / 6 = 426, so x is 490.
    // Dividing first would give 85 * 5 = 425, and the last row would miss the right edge.
    const Case cases[] = {
        {{1, 1, 1}, {64, 320, 576}},
        {{1, 1}, {64, 576}},
        {{1, 1, 1, 1, 1, 1, 1}, {64, 149, 234, 320, 405, 490, 576}},  // 512 * r / 6, truncated
    };
    columns[0].style = 1;  // squares: their boxes show the centres exactly
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values.size());
        SetValueRange(layout, 0, 2);  // 1 lies on 240
        std::vector<std::string> expected;
        for (int x : c.xs)
            expected.push_back("RECTANGLE " + std::to_string(x - 2) + " 238 " + std::to_string(x + 2) + " 242");
        EXPECT_EQ(Markers(DrawColumn(c.values)), expected);
    }
}

TEST_F(PointChart, XIsComputedIn32BitsAndKeptAs16)
{
    // 30000 * 2 overflows 16 bits on the way; the quotient fits again.
    // Tiny markers on a plot this wide are 100 units.
    SetPlot(layout, -15000, 0, 15000, 100);
    SetValueRange(layout, 0, 1);
    columns[0].style = 1;
    // In 16 bits 60000 would wrap to -5536 and put the last row left of the plot instead of on
    // 15000.
    EXPECT_EQ(Markers(DrawColumn({0, 0, 0}))[2], "RECTANGLE 14950 50 15050 150");
}

TEST_F(PointChart, FewerThanTwoRowsDrawNothingAndChangeNothing)
{
    // The minimum of 5 is one the renderer would lower, so finding it unchanged shows that too few
    // rows end the call before the axis is touched.
    for (const std::vector<float>& values : {std::vector<float>{7}, std::vector<float>{}}) {
        SCOPED_TRACE(values.size());
        SetValueRange(layout, 5, 9);
        EXPECT_EQ(DrawColumn(values), "");
        EXPECT_EQ(layout.minValue, 5.0f);
        EXPECT_EQ(layout.valueRange, 4.0f);
    }
}

TEST_F(PointChart, APositiveMinimumIsLoweredToZeroForGood)
{
    SetValueRange(layout, 5, 9);
    columns[0].style = 1;
    const std::string first = DrawColumn({5, 9, 7});
    EXPECT_EQ(layout.minValue, 0.0f);
    EXPECT_EQ(layout.maxValue, 9.0f);
    EXPECT_EQ(layout.valueRange, 9.0f);
    // 9 on top (48), 5 at 432 - 384 * 5 / 9 = 218.67, 7 at 133.33.
    EXPECT_EQ(Markers(first),
              (std::vector<std::string>{"RECTANGLE 62 216 66 220", "RECTANGLE 318 46 322 50", "RECTANGLE 574 131 578 135"}));

    // Drawn again without storing anew: the minimum is already 0, so there is nothing left to
    // lower and the stream must repeat exactly.
    const std::string second = Recorded([] {
        LockColumns(layout, columns);
        RenderPointColumn(layout, columns[0], 0);
        UnlockColumns(layout, columns);
    });
    EXPECT_EQ(second, first);
    EXPECT_EQ(layout.minValue, 0.0f);
    EXPECT_EQ(layout.valueRange, 9.0f);
}

TEST_F(PointChart, AllEqualValuesWithNoRangeLieOnTheBottom)
{
    // The minimum has to be negative here. A positive one would be lowered to 0, which would give
    // the axis a range and avoid the division by zero this case is about.
    SetValueRange(layout, -3, -3);
    columns[0].style = 1;
    EXPECT_EQ(Markers(DrawColumn({-3, -3}))[1], "RECTANGLE 574 430 578 434");
}

TEST_F(PointChart, ColumnIndexPicksTheSeriesColour)
{
    SetValueRange(layout, 0, 1);
    StoreColumns({{0, 1}});
    LockColumns(layout, columns);
    // Colours repeat after six columns: 6 takes the colour of 0, and 13 that of 1. Only the index
    // argument changes; the column drawn is the same each time.
    for (int16_t c : {0, 5, 6, 13}) {
        SCOPED_TRACE(c);
        const std::vector<std::string> lines = Lines(Recorded([c] { RenderPointColumn(layout, columns[0], c); }));
        char expected[64];
        std::snprintf(expected, sizeof expected, "CREATEBRUSHINDIRECT style=0 color=0x%08X hatch=0",
                      kSeriesColorBase + static_cast<COLORREF>(c % 6));
        EXPECT_EQ(lines.at(0), expected);
    }
    UnlockColumns(layout, columns);
}

// --- Markers and the style table ---------------------------------------

TEST_F(PointChart, EveryStyleDrawsItsMarker)
{
    struct Case {
        int16_t style;
        const char* record;
    };
    const Case cases[] = {
        {0, "ELLIPSE 92 92 108 108"},
        {1, "RECTANGLE 92 92 108 108"},
        {2, "POLYGON 92,108 100,92 108,108 92,108"},
        {3, "POLYGON 92,98 98,98 100,92 102,98 108,98 104,102 106,108 100,104 94,108 96,102 92,98"},
        {4, "ELLIPSE 92 92 108 108"},  // outside the table: the first style
        {-1, "ELLIPSE 92 92 108 108"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // Called directly, the style routine records the shape alone, since brush and pen belong
        // to RenderPointColumn.
        EXPECT_EQ(Recorded([&] { DrawPointStyle(c.style, 100, 100, 16); }), std::string(c.record) + "\n");
    }
}

TEST_F(PointChart, MarkerHalvesTruncate)
{
    // Size 13: h 6; the star's q 1, m 3, t 4.
    EXPECT_EQ(Recorded([] { DrawStarMarker(0, 0, 13); }),
              "POLYGON -6,-1 -1,-1 0,-6 1,-1 6,-1 3,1 4,6 0,3 -4,6 -3,1 -6,-1\n");
    // 5 / 2 gives 2, so the circle is 4 units across; at size 1 the half is 0 and the square
    // shrinks to its centre.
    EXPECT_EQ(Recorded([] { DrawCircleMarker(10, 20, 5); }), "ELLIPSE 8 18 12 22\n");
    EXPECT_EQ(Recorded([] { DrawSquareMarker(10, 20, 1); }), "RECTANGLE 10 20 10 20\n");
}

TEST(PointStyleTable, NamesTheFourStylesAndNothingBeyond)
{
    const char* names[] = {"Circle", "Square", "Triangle", "Star"};
    for (int16_t n = 0; n < 4; ++n) {
        ASSERT_NE(PointStyleName(n), nullptr);
        EXPECT_STREQ(PointStyleName(n), names[n]);
        // Strictly less, so that the terminating zero fits in the array too.
        EXPECT_LT(std::strlen(PointStyles[static_cast<size_t>(n)].name), sizeof PointStyles[0].name);
    }
    // An index just past either end must give null rather than read outside the table.
    EXPECT_EQ(PointStyleName(4), nullptr);
    EXPECT_EQ(PointStyleName(-1), nullptr);
}

}  // namespace
