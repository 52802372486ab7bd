// The line style table and its pieces: names, the dispatcher, joints, taper
// widths, the widths each tapered style gives its segments, and diamonds.

#include "render/line_chart.h"

#include "render/line_shapes.h"
#include "tests/render/render_test_support.h"

#include <cstring>

namespace {

using namespace render_test;

class LineStyleTable : public RenderTest {};

TEST_F(LineStyleTable, NamesTheTenStylesInOrderAndNothingBeyond)
{
    const char* const names[kLineStyleCount] = {
        "Simple Line", "Arrow on End", "Arrow at Start", "Arrow on Both Ends", "Connected Arrows",
        "Thin to Thick - Round End", "Thick to Thin - Round End", "Thin to Thick - Square End",
        "Thick to Thin - Square End", "Diamonds",
    };
    for (int16_t n = 0; n < kLineStyleCount; ++n) {
        ASSERT_NE(LineStyleName(n), nullptr) << n;
        EXPECT_STREQ(LineStyleName(n), names[n]);
        EXPECT_LT(std::strlen(LineStyles[static_cast<size_t>(n)].name), static_cast<size_t>(kStyleNameSize));
    }
    EXPECT_EQ(LineStyleName(kLineStyleCount), nullptr);  // the dialog lists names until this
    EXPECT_EQ(LineStyleName(-1), nullptr);
}

TEST_F(LineStyleTable, AStyleOutsideTheTableDrawsAsASimpleLine)
{
    const auto segment = [](int16_t style) {
        return Recorded([style] { DrawLineStyle(style, 20, 260, 120, 310, MiddleSegment, 8); });
    };
    const std::string simple = segment(0);
    ASSERT_NE(simple, "");
    for (int16_t style : {int16_t{10}, int16_t{-1}, int16_t{32767}})
        EXPECT_EQ(segment(style), simple) << style;
}

// The fast path paints the lines DrawsAsSimpleLine names as joints and
// thick segments: the predicate must hold for just the styles that draw a
// segment (first, middle and last, tapered rows included) as Simple Line does.
TEST_F(LineStyleTable, TheSimpleLinesOfTheFastPathAreThoseTheTableDrawsAsSimpleLine)
{
    DrawContext.seriesRowCount = 10;
    DrawContext.currentRow = 5;
    const auto calls = [](int16_t style) {
        std::string all;
        for (SegmentPosition position : {FirstSegment, MiddleSegment, LastSegment})
            all += Recorded([&] { DrawLineStyle(style, 20, 260, 120, 310, position, 8); });
        return all;
    };
    const std::string simple = calls(0);
    for (int16_t style = -1; style <= kLineStyleCount; ++style)
        EXPECT_EQ(DrawsAsSimpleLine(style), calls(style) == simple) << style;
}

TEST_F(LineStyleTable, JointIsACircleOfTheDiameterAboutItsPoint)
{
    EXPECT_EQ(Recorded([] {
                  Joint(100, 50, 8);
                  Joint(100, 50, 5);  // d / 2 truncates
                  Joint(-3, 7, 12);
              }),
              JoinLines({"ELLIPSE 97 47 104 54", "ELLIPSE 99 49 102 52", "ELLIPSE -8 2 3 13"}));
}

TEST_F(LineStyleTable, TaperWidensFromHalfToAboutOneAndAHalfThickness)
{
    DrawContext.seriesRowCount = 4;
    const int16_t widths[] = {Taper(8, 0), Taper(8, 1), Taper(8, 2), Taper(8, 3)};
    EXPECT_EQ(widths[0], 4);
    EXPECT_EQ(widths[1], 6);
    EXPECT_EQ(widths[2], 9);
    EXPECT_EQ(widths[3], 12);
    // The thin-to-thick styles ask for the row before the first one.
    EXPECT_EQ(Taper(8, -1), 2);
}

// A series of one row (which only a caller other than the renderer can
// announce) cannot taper: the width stays at its start, with no division by zero.
TEST_F(LineStyleTable, TaperOfASingleRowSeriesStaysAtHalfTheThickness)
{
    DrawContext.seriesRowCount = 1;
    EXPECT_EQ(Taper(8, 0), 4);
    EXPECT_EQ(Taper(8, 3), 4);
}

// What each tapered style draws for the preview's three segments (N = 4,
// thickness 8), written as the joints and tapers it must consist of: the
// widths run 4->6, 6->9, 9->12 thin to thick and 12->9, 9->6, 6->4 thick to
// thin, and the styles differ only in where they put circular caps.
TEST_F(LineStyleTable, TaperedStylesGiveEachSegmentItsRowsWidths)
{
    struct Segment {
        int16_t x1, y1, x2, y2;
        SegmentPosition position;
    };
    const Segment preview[3] = {
        {20, 260, 120, 310, FirstSegment},
        {120, 310, 220, 270, MiddleSegment},
        {220, 270, 320, 250, LastSegment},
    };
    struct Case {
        int16_t style;
        int16_t widths[3][2];
        bool capAtEnd[3];    // Joint(P2, end width)
        bool capAtStart[3];  // Joint(P1, start width)
    };
    const Case cases[] = {
        {5, {{4, 6}, {6, 9}, {9, 12}}, {true, true, true}, {false, false, false}},
        {6, {{12, 9}, {9, 6}, {6, 4}}, {true, true, true}, {true, false, false}},
        {7, {{4, 6}, {6, 9}, {9, 12}}, {true, true, false}, {false, false, false}},
        {8, {{12, 9}, {9, 6}, {6, 4}}, {true, true, true}, {false, false, false}},
    };
    DrawContext.seriesRowCount = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(LineStyleName(c.style));
        const std::string drawn = Recorded([&] {
            for (int16_t k = 0; k < 3; ++k) {
                const Segment& s = preview[k];
                DrawContext.currentRow = static_cast<int16_t>(k + 1);
                DrawLineStyle(c.style, s.x1, s.y1, s.x2, s.y2, s.position, 8);
            }
        });
        const std::string expected = Recorded([&] {
            for (int k = 0; k < 3; ++k) {
                const Segment& s = preview[k];
                if (c.capAtEnd[k])
                    Joint(s.x2, s.y2, c.widths[k][1]);
                if (c.capAtStart[k])
                    Joint(s.x1, s.y1, c.widths[k][0]);
                TaperedSegment(s.x1, s.y1, s.x2, s.y2, c.widths[k][0], c.widths[k][1]);
            }
        });
        EXPECT_EQ(drawn, expected);
    }
}

TEST_F(LineStyleTable, DiamondsAreOutlinedInBlackAboutTheMidpoint)
{
    EXPECT_EQ(Recorded([] { DrawLineStyle(9, 0, 0, 100, 0, MiddleSegment, 8); }),
              JoinLines({
                  "CREATEPENINDIRECT style=0 width=0,0 color=0x00000000",  // the stock black pen
                  "SELECTOBJECT 0",
                  "POLYGON 0,0 50,3 100,0 50,-3 0,0",
              }));
    // Up to thickness 2 the diamond keeps the caller's pen.
    EXPECT_EQ(Recorded([] { DrawLineStyle(9, 0, 0, 101, 0, MiddleSegment, 2); }),
              "POLYGON 0,0 50,0 101,0 50,0 0,0\n");
    // The midpoint's sum is 16-bit: far out on the coordinate range it wraps
    // before it is halved (40100 is -25436, halved -12718).
    EXPECT_EQ(Recorded([] { DrawLineStyle(9, 20000, 20000, 20100, 20100, MiddleSegment, 2); }),
              "POLYGON 20000,20000 -12718,-12718 20100,20100 -12718,-12718 20000,20000\n");
}

}  // namespace
