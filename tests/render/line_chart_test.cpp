// The line renderer: its objects and their order, the thickness of each
// width code, hair lines, which points are joined and how each segment is
// coded, the lowering of a positive minimum, and the key-press abort.

#include "render/line_chart.h"

#include "render/line_shapes.h"
#include "tests/render/render_test_support.h"

#include <vector>

namespace {

using namespace render_test;

struct Segment {
    int16_t x1, y1, x2, y2;
    SegmentPosition position;
};

class LineChart : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        SetPlot(layout, 40, 20, 640, 420);  // 600 x 400
        SetValueRange(layout, 0, 100);
        DrawContext.recordingMetafile = 1;
    }

    // Stores the values as column 0 of the document and records its drawing.
    std::string DrawColumn(const std::vector<float>& values)
    {
        StoreColumns({values});
        EXPECT_EQ(LockColumns(layout, columns), 0);
        std::string dump = Recorded([] { RenderLineColumn(layout, columns[0], 0); });
        UnlockColumns(layout, columns);
        return dump;
    }

    // The records between the renderer's four object records and its two
    // deletions: what the style routines drew.
    static std::string Drawn(const std::string& dump)
    {
        const std::vector<std::string> lines = Lines(dump);
        std::string drawn;
        for (size_t k = 4; k + 2 < lines.size(); ++k)
            drawn += lines[k] + "\n";
        return drawn;
    }

    // What the segments give when handed to the style one by one.
    static std::string Expected(int16_t style, int16_t thickness, const std::vector<Segment>& segments)
    {
        return Recorded([&] {
            for (const Segment& s : segments)
                DrawLineStyle(style, s.x1, s.y1, s.x2, s.y2, s.position, thickness);
        });
    }
};

TEST_F(LineChart, ThicknessFollowsTheWidthCodeAndThePlotWidth)
{
    struct Case {
        int16_t plotWidth;
        int16_t lineWidth;
        int16_t thickness;
    };
    const Case cases[] = {
        {640, 0, 0},    {640, -1, 5},   {640, -2, 8},   {640, -3, 16},
        {3200, 0, 0},   {3200, -1, 16}, {3200, -2, 32}, {3200, -3, 64},
        {640, 1, 0},    {3200, -4, 0},  // codes no dialog makes: Hair Line
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineThickness(c.lineWidth, c.plotWidth), c.thickness) << c.plotWidth << " wide, code " << c.lineWidth;
}

TEST_F(LineChart, DrawsThickLinesAsShapesWithTheSeriesBrushAndNoOutline)
{
    SetPlot(layout, 0, 0, 3200, 2400);
    columns[0].lineWidth = -3;  // 64 units on this plot
    columns[0].style = 0;
    EXPECT_EQ(DrawColumn({50, 50}), JoinLines({
                                        "CREATEBRUSHINDIRECT style=0 color=0x00000010 hatch=0",
                                        "SELECTOBJECT 0",
                                        "CREATEPENINDIRECT style=5 width=0,0 color=0x00000000",
                                        "SELECTOBJECT 1",
                                        "ELLIPSE 3169 1169 3232 1232",  // the joint at the end
                                        "POLYGON 0,1232 3200,1232 3200,1168 0,1168 0,1232",
                                        "DELETEOBJECT 1",  // the pen first, then the brush
                                        "DELETEOBJECT 0",
                                    }));
}

TEST_F(LineChart, HairLineIsAOnePixelSimpleLineWhateverTheStyle)
{
    columns[0].lineWidth = 0;
    columns[0].style = 4;  // Connected Arrows would select a black pen
    EXPECT_EQ(DrawColumn({0, 100, 50}), JoinLines({
                                            "CREATEBRUSHINDIRECT style=0 color=0x00000010 hatch=0",
                                            "SELECTOBJECT 0",
                                            "CREATEPENINDIRECT style=0 width=0,0 color=0x00000010",
                                            "SELECTOBJECT 1",
                                            "MOVETO 40 420",
                                            "LINETO 340 20",
                                            "MOVETO 340 20",
                                            "LINETO 640 220",
                                            "DELETEOBJECT 1",
                                            "DELETEOBJECT 0",
                                        }));
}

TEST_F(LineChart, SelectsTheBrushAndThenThePenBackOutsideARecording)
{
    DrawContext.recordingMetafile = 0;
    const std::vector<std::string> lines = Lines(DrawColumn({0, 100}));
    ASSERT_EQ(lines.size(), 12u);
    ExpectStockBrushThenPenSelectedBack(lines, 6);
    EXPECT_EQ(lines[10], "DELETEOBJECT 1");
    EXPECT_EQ(lines[11], "DELETEOBJECT 0");
}

TEST_F(LineChart, FewerThanTwoRowsDrawNothingAndCreateNothing)
{
    columns[0].lineWidth = -2;
    EXPECT_EQ(DrawColumn({5}), "");
}

// Rows one unit apart: a point within 2 units of the last joined point both
// ways is skipped, and the next segment starts from that joined point.
TEST_F(LineChart, JoinsOnlyPointsMoreThanTwoUnitsFromTheLastJoinedPoint)
{
    SetPlot(layout, 0, 0, 10, 100);  // 11 rows, one unit apart
    const std::string dump = DrawColumn({0, 1, 2, 0, 5, 5, 5, 5, 5, 5, 5});
    EXPECT_EQ(Drawn(dump), JoinLines({
                               "MOVETO 0 100", "LINETO 3 100",  // rows 1 and 2 lie within 2 units
                               "MOVETO 3 100", "LINETO 4 95",   // 5 units up is far enough
                               "MOVETO 4 95", "LINETO 7 95",
                               "MOVETO 7 95", "LINETO 10 95",
                           }));
}

// Only the row index codes a segment: merging away row 1 leaves no first
// segment, merging away the last row no last one.
TEST_F(LineChart, CodesSegmentsByTheRowTheyEndAt)
{
    struct Case {
        const char* name;
        int16_t width;
        std::vector<float> values;
        std::vector<Segment> segments;
    };
    const Case cases[] = {
        {"two rows: one first segment", 600, {0, 100}, {{40, 420, 640, 20, FirstSegment}}},
        {"four rows", 600, {0, 100, 0, 100},
         {{40, 420, 240, 20, FirstSegment}, {240, 20, 440, 420, MiddleSegment}, {440, 420, 640, 20, LastSegment}}},
        {"row 1 merged away", 4, {0, 0, 50, 100}, {{40, 420, 42, 220, MiddleSegment}, {42, 220, 44, 20, LastSegment}}},
        {"last row merged away", 4, {0, 100, 0, 0}, {{40, 420, 41, 20, FirstSegment}, {41, 20, 42, 420, MiddleSegment}}},
    };
    columns[0].lineWidth = -3;  // 16 on these plots
    columns[0].style = 3;       // Arrow on Both Ends: every position looks different
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetPlot(layout, 40, 20, static_cast<int16_t>(40 + c.width), 420);
        EXPECT_EQ(Drawn(DrawColumn(c.values)), Expected(3, 16, c.segments));
    }
}

TEST_F(LineChart, TwoRowSeriesShowsEachArrowStyleOnItsFirstSegment)
{
    columns[0].lineWidth = -2;  // 8
    const auto drawn = [this](int16_t style) {
        columns[0].style = style;
        return Drawn(DrawColumn({0, 100}));
    };
    // Arrow on End: no head on a first segment, a plain thick segment with a
    // circular cap at its end.
    EXPECT_EQ(drawn(1), Recorded([] {
                  Joint(640, 20, 8);
                  ThickSegment(40, 420, 640, 20, 8);
              }));
    // Arrow at Start and on Both Ends: the head at the start, a cap at the end.
    const std::string headAtStart = Recorded([] {
        Joint(640, 20, 8);
        ArrowSegment(640, 20, 40, 420, 8);
    });
    EXPECT_EQ(drawn(2), headAtStart);
    EXPECT_EQ(drawn(3), headAtStart);
}

TEST_F(LineChart, LowersAPositiveMinimumForGood)
{
    SetValueRange(layout, 20, 100);
    columns[0].lineWidth = 0;
    EXPECT_EQ(Drawn(DrawColumn({20, 100})), JoinLines({"MOVETO 40 340", "LINETO 640 20"}));
    EXPECT_EQ(layout.minValue, 0.0f);
    EXPECT_EQ(layout.valueRange, 100.0f);
}

TEST_F(LineChart, AStyleOutsideTheTableDrawsAsASimpleLine)
{
    columns[0].lineWidth = -2;
    columns[0].style = 12;
    EXPECT_EQ(Drawn(DrawColumn({0, 100, 50})),
              Expected(0, 8, {{40, 420, 340, 20, FirstSegment}, {340, 20, 640, 220, LastSegment}}));
}

int pollsUntilKey = 0;
bool KeyAfterSomePolls() { return --pollsUntilKey < 0; }

TEST_F(LineChart, AKeyPressStopsAtTheNextRowButStillCleansUp)
{
    DrawContext.pollKeyboard = 1;
    pollsUntilKey = 3;  // rows 0 to 2 are drawn, the poll of row 3 sees the key
    SetKeyPressWaiting(KeyAfterSomePolls);
    const std::string dump = DrawColumn({0, 100, 0, 100, 0});
    EXPECT_EQ(Drawn(dump), JoinLines({"MOVETO 40 420", "LINETO 190 20", "MOVETO 190 20", "LINETO 340 420"}));
    EXPECT_EQ(DrawContext.abortDrawing, 1);
    EXPECT_EQ(Lines(dump).back(), "DELETEOBJECT 0");
}

}  // namespace
