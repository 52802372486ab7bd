// The shape builders of thick lines: the exact polygon of each worked
// segment, the float-versus-double readings that only long segments and wide
// lines on a printer page tell apart, and segments of no length.

#include "render/line_shapes.h"

#include "tests/render/render_test_support.h"

#include <functional>

namespace {

using namespace render_test;

class LineShapes : public RenderTest {};

struct ShapeCase {
    const char* name;
    std::function<void()> draw;
    const char* polygon;  // the one record the builder makes
};

void PrintTo(const ShapeCase& shape, std::ostream* out) { *out << shape.name; }

class LineShapePolygons : public LineShapes, public testing::WithParamInterface<ShapeCase> {};

TEST_P(LineShapePolygons, FillsExactlyThisPolygon)
{
    EXPECT_EQ(Recorded(GetParam().draw), std::string(GetParam().polygon) + "\n");
}

// The worked segments on screen-sized coordinates. AngleOffset shows where
// an offset comes out one unit short of half the width.
INSTANTIATE_TEST_SUITE_P(WorkedSegments, LineShapePolygons, testing::Values(
    ShapeCase{"horizontal thick segment keeps exact offsets",
              [] { ThickSegment(0, 0, 100, 0, 8); },
              "POLYGON 0,4 100,4 100,-4 0,-4 0,4"},
    ShapeCase{"vertical thick segment keeps exact offsets",
              [] { ThickSegment(10, 0, 10, 50, 8); },
              "POLYGON 6,0 6,50 14,50 14,0 6,0"},
    ShapeCase{"slanted thick segment truncates a cosine of 2.9996 to 2",
              [] { ThickSegment(0, 0, 30, 40, 10); },
              "POLYGON -4,2 26,42 34,38 4,-2 -4,2"},
    ShapeCase{"the preview's first segment",
              [] { ThickSegment(20, 260, 120, 310, 8); },
              "POLYGON 19,263 119,313 121,307 21,257 19,263"},
    ShapeCase{"tapered segment",
              [] { TaperedSegment(0, 0, 30, 40, 6, 12); },
              "POLYGON -2,1 26,43 34,37 2,-1 -2,1"},
    ShapeCase{"horizontal taper takes the angle and loses a unit",
              [] { TaperedSegment(0, 0, 100, 0, 8, 16); },
              "POLYGON 0,3 100,7 100,-7 0,-3 0,3"},
    ShapeCase{"wide arrow: a 14-unit shaft, because cos(3.1417) x 8 truncates to -7",
              [] { ArrowSegment(0, 0, 100, 0, 16); },
              "POLYGON 0,7 0,-7 68,-7 68,-14 100,0 68,14 68,7 0,7"},
    ShapeCase{"narrow arrow gets the 16-unit head",
              [] { ArrowSegment(0, 0, 100, 0, 5); },
              "POLYGON 0,1 0,-1 84,-1 84,-3 100,0 84,3 84,1 0,1"},
    ShapeCase{"slanted arrow",
              [] { ArrowSegment(0, 0, 30, 40, 10); },
              "POLYGON -4,2 4,-2 22,22 26,20 30,40 10,28 14,26 -4,2"},
    ShapeCase{"arrow shorter than its head puts the base behind its start",
              [] { ArrowSegment(0, 0, 10, 0, 16); },
              "POLYGON 0,7 0,-7 -22,-7 -22,-14 10,0 -22,14 -22,7 0,7"}));

// A printer page (4800 x 6600 units) with Very Thick widths: here a 32-bit
// float angle and a double one truncate to different offsets, and a float
// length and a double one to different head bases. These cases pin the float
// reading; each comment gives what the other reading would draw.
INSTANTIATE_TEST_SUITE_P(PrinterPage, LineShapePolygons, testing::Values(
    // cos x 32 is 24.9999998 in double but reaches 25 with the float angle:
    // a double angle would give offset (19, 24).
    ShapeCase{"thick segment takes the float angle",
              [] { ThickSegment(300, 400, 1150, 1079, 64); },
              "POLYGON 281,425 1131,1104 1169,1054 319,375 281,425"},
    // The double angle would give (52, 37) instead of (52, 36).
    ShapeCase{"wide thick segment takes the float angle",
              [] { ThickSegment(100, 100, 1168, 1607, 128); },
              "POLYGON 48,136 1116,1643 1220,1571 152,64 48,136"},
    ShapeCase{"tapered segment takes the float angle at both ends",
              [] { TaperedSegment(300, 400, 1150, 1079, 64, 128); },
              "POLYGON 281,425 1111,1129 1189,1029 319,375 281,425"},
    // A double length would put the head's base 1 unit lower (2080, 2161, ...).
    ShapeCase{"arrow head base from the float length",
              [] { ArrowSegment(100, 100, 3615, 2172, 64); },
              "POLYGON 84,127 116,73 3520,2079 3536,2052 3615,2172 3472,2160 3488,2133 84,127"}));

TEST_F(LineShapes, SegmentOffsetIsHalfTheWidthAcrossTheSegment)
{
    EXPECT_EQ(SegmentOffset(0, 0, 100, 0, 8), (SegmentOffsetPair{0, 3}));
    EXPECT_EQ(SegmentOffset(100, 0, 0, 0, 8), (SegmentOffsetPair{0, -3}));
    EXPECT_EQ(SegmentOffset(0, 0, 30, 40, 10), (SegmentOffsetPair{4, 2}));
    // Unlike ThickSegment on the same printer segment, the offset keeps its
    // angle in double: (19, 24), where the float angle gives (19, 25).
    EXPECT_EQ(SegmentOffset(300, 400, 1150, 1079, 64), (SegmentOffsetPair{19, 24}));
    EXPECT_EQ(Recorded([] { SegmentOffset(0, 0, 30, 40, 10); }), "") << "it draws nothing";
}

// Only a caller other than the renderer, which merges close points, can pass
// a segment of no length: it has no direction, so nothing is drawn (and the
// arrow never divides by its zero length).
TEST_F(LineShapes, SegmentsOfNoLengthDrawNothing)
{
    EXPECT_EQ(Recorded([] {
                  ThickSegment(50, 60, 50, 60, 16);
                  TaperedSegment(50, 60, 50, 60, 8, 16);
                  ArrowSegment(50, 60, 50, 60, 16);
                  ArrowSegment(50, 60, 50, 60, 4);
              }),
              "");
    EXPECT_EQ(SegmentOffset(50, 60, 50, 60, 16), (SegmentOffsetPair{0, 0}));
}

// Differences and corners are 16-bit: a segment across the whole coordinate
// range wraps as the device coordinates always have, with no undefined step.
TEST_F(LineShapes, CoordinatesWrapAsSixteenBitValues)
{
    EXPECT_EQ(Recorded([] { ThickSegment(-32000, 0, 32000, 0, 8); }),
              "POLYGON -32000,4 32000,4 32000,-4 -32000,-4 -32000,4\n");
    EXPECT_EQ(Recorded([] { ThickSegment(32767, 0, 32767, 100, 8); }),
              "POLYGON 32763,0 32763,100 -32765,100 -32765,0 32763,0\n");
}

}  // namespace
