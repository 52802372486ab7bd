// The shape stacks: shapes repeated from the value down to the zero line
// inside their clip frame, on the bar (100, 50, 140, 200); RotatePoints.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bars/bar_chart.h"
#include "bars/rotate_points.h"
#include "tests/bars/bar_test_support.h"

namespace {

// The calls of a shape stack: clip to the frame, the shapes, then back to
// the whole device. A recording holds no region objects, so their deletions
// leave no record.
std::string Framed(const std::string& box, const std::string& shapes)
{
    return "clip " + box + "\n" + shapes + "clip 0 0 32000 32000\n";
}

// The bar widened by 3 at the left, top and right, with right and bottom exclusive: 100 - 3, 50 -
// 3, 140 + 3 + 1 and 200 + 1. The bottom has no margin, so shapes are cut at the zero line.
const std::string kBarFrame = "97 47 144 201";

// The shape at each y of the list.
std::string AtEach(std::initializer_list<int> ys, const std::function<std::string(int)>& shape)
{
    // The order of the list is the expected drawing order, from the value down.
    std::string calls;
    for (int y : ys)
        calls += shape(y);
    return calls;
}

std::string Coordinates(std::initializer_list<int> values, const char* separators)
{
    std::string text;
    int i = 0;
    for (int value : values) {
        text += std::to_string(value);
        // Alternates the two separators: the first follows an x, the second a y, so {120, 50} with
        // ", " gives "120,50 " with a blank at the end.
        text += separators[i++ % 2];
    }
    return text;
}

// "POLYGON x1,y1 x2,y2 ..." from a flat list of coordinates.
std::string Poly(const char* record, std::initializer_list<int> values)
{
    std::string text = std::string(record) + " " + Coordinates(values, ", ");
    // Puts the newline in place of the blank after the last y, which takes an even number of
    // values.
    text.back() = '\n';
    return text;
}

std::string Ellipse(int left, int top, int right, int bottom)
{
    return "ELLIPSE " + std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(right) + " " +
           std::to_string(bottom) + "\n";
}

// Left, value and zero line are fixed by the test at 100, 50 and 200; `right` varies so that odd
// widths can be tried.
struct ShapeCase {
    const char* name;
    int16_t style, right;
    std::string calls;
};

class ShapeStacks : public testing::TestWithParam<ShapeCase> {
protected:
    void SetUp() override { ResetForBarTest(); }
};

TEST_P(ShapeStacks, RepeatTheirShapeDownToTheZeroLineInsideTheFrame)
{
    EXPECT_EQ(RecordStyle(GetParam().style, 100, 50, GetParam().right, 200), GetParam().calls);
}

// Stacked shapes are 40 high and 40 apart: 50, 90, 130, 170. The last would reach 210, and the
// clip, not the shape's own coordinates, cuts it at 200. Overlapping ones are 26 apart, so each
// covers 14 units of the one before; after 180 the next would start at 206, below the zero line,
// and is not drawn. Each sphere ends by selecting the pen and brush again, so that the next starts
// with the outline pen and not the null pen.
INSTANTIATE_TEST_SUITE_P(
    Styles, ShapeStacks,
    testing::Values(
        ShapeCase{"StackedCircles", 4, 140,
                  Framed(kBarFrame, AtEach({50, 90, 130, 170}, [](int y) { return Ellipse(100, y, 140, y + 40); }))},
        ShapeCase{"OverlappingCircles", 5, 140,
                  Framed(kBarFrame, AtEach({50, 76, 102, 128, 154, 180},
                                           [](int y) { return Ellipse(100, y, 140, y + 40); }))},
        ShapeCase{"StackedSpheres", 6, 140, Framed(kBarFrame, AtEach({50, 90, 130, 170}, [](int y) {
                                                        return "select darkBrush\n" + Ellipse(100, y, 140, y + 40) +
                                                               "select NULL_PEN\nselect brush\n" +
                                                               Ellipse(102, y + 2, 134, y + 34) +
                                                               "select WHITE_BRUSH\n" +
                                                               Ellipse(108, y + 6, 113, y + 10) +
                                                               "select pen\nselect brush\n";
                                                    }))},
        ShapeCase{"StackedTriangles", 8, 140, Framed(kBarFrame, AtEach({50, 90, 130, 170}, [](int y) {
                                                          return Poly("POLYGON", {120, y, 100, y + 40, 140, y + 40, 120, y});
                                                      }))},
        // An odd width: the shapes are built on 40, the base still runs to R.
        ShapeCase{"StackedTrianglesOddWidth", 8, 141,
                  Framed("97 47 145 201", AtEach({50, 90, 130, 170}, [](int y) {
                             return Poly("POLYGON", {120, y, 100, y + 40, 141, y + 40, 120, y});
                         }))},
        ShapeCase{"OverlappingTriangles", 10, 140,
                  Framed(kBarFrame, AtEach({50, 76, 102, 128, 154, 180}, [](int y) {
                             return Poly("POLYGON", {120, y, 100, y + 40, 140, y + 40, 120, y});
                         }))},
        ShapeCase{"StackedDiamonds", 11, 140, Framed(kBarFrame, AtEach({50, 90, 130, 170}, [](int y) {
                                                         return Poly("POLYGON", {120, y + 40, 140, y + 20, 120, y,
                                                                                 100, y + 20, 120, y + 40});
                                                     }))},
        ShapeCase{"ThreeDimensionalDiamondsOddWidth", 13, 141,
                  Framed("97 47 145 201", AtEach({50, 90, 130, 170}, [](int y) {
                             // The facets reach R = 141, the outline L + s = 140.
                             return "select NULL_PEN\nselect lightBrush\n" +
                                    Poly("POLYGON", {100, y + 20, 120, y + 20, 120, y, 100, y + 20}) +
                                    "select brush\n" +
                                    Poly("POLYGON", {141, y + 20, 120, y + 20, 120, y, 141, y + 20}) +
                                    Poly("POLYGON", {100, y + 20, 120, y + 20, 120, y + 40, 100, y + 20}) +
                                    "select darkBrush\n" +
                                    Poly("POLYGON", {141, y + 20, 120, y + 20, 120, y + 40, 141, y + 20}) +
                                    "select pen\n" +
                                    Poly("POLYLINE", {120, y + 40, 140, y + 20, 120, y, 100, y + 20, 120, y + 40});
                         }))}),
    [](const testing::TestParamInfo<ShapeCase>& tested) { return std::string(tested.param.name); });

// With the value at 250 the frame's edges are 250 - 3 = 247 and 200 + 1 = 201, and the recorded
// box lists the smaller first. The reset must follow even though nothing was drawn, or the
// narrowed clip would stay in force for later drawing.
TEST(ShapeStacksFrame, ANegativeBarDrawsNoShapeButSetsAndResetsTheClip)
{
    ResetForBarTest();
    for (int16_t style : {4, 5, 6, 8, 10, 11, 13})
        EXPECT_EQ(RecordStyle(style, 100, 250, 140, 200), Framed("97 201 144 247", "")) << style;
    EXPECT_EQ(RecordStyle(9, 100, 250, 140, 200), Framed("0 0 32000 201", ""));
}

TEST(RotatingTriangles, TurnEachTriangleFifteenDegreesFurtherInTheNarrowedBar)
{
    ResetForBarTest();
    const std::string calls = RecordStyle(9, 100, 50, 140, 200);
    // The bar narrowed to 106..137, t = 30: fifteen triangles 10 apart, only
    // the zero line clips.
    const std::string head = "clip 0 0 32000 201\n"
                             "POLYGON 124,50 102,75 132,83 124,50\n"
                             "POLYGON 128,62 100,80 127,95 128,62\n";
    // The first triangle is already turned by 15 degrees and the second, 10 lower, by 30. The head
    // fixes these two exactly; the count below covers the rest, one for each y from 50 to 190.
    EXPECT_TRUE(calls.starts_with(head)) << calls;
    EXPECT_TRUE(calls.ends_with("clip 0 0 32000 32000\n")) << calls;
    std::size_t polygons = 0;
    for (std::size_t at = calls.find("POLYGON"); at != std::string::npos; at = calls.find("POLYGON", at + 1))
        ++polygons;
    EXPECT_EQ(polygons, 15u);
}

TEST(RotatingTriangles, ComeBackUnturnedAtTheTwentyFourthTriangle)
{
    ResetForBarTest();
    // Width 40 again, tall enough for 25 triangles (y = 50, 60, ... 290).
    const std::string calls = RecordStyle(9, 100, 50, 140, 300);
    std::vector<std::string> polygons;
    std::istringstream lines(calls);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("POLYGON"))
            polygons.push_back(line);
    // Stops the test here if the count is wrong, since the indexes 23 and 24 below would otherwise
    // read past the end.
    ASSERT_EQ(polygons.size(), 25u);
    // The 24th, at y = 280, by 0 degrees: the triangle as built.
    EXPECT_EQ(polygons[23], "POLYGON 121,280 106,310 137,310 121,280");
    // The same corners as the first triangle of the stack, each 240 lower.
    EXPECT_EQ(polygons[24], "POLYGON 124,290 102,315 132,323 124,290");  // 15 degrees again
}

struct TurnCase {
    int16_t degrees;
    int16_t cosine, sine;  // times 4096, truncated
};

class RotatePointsTable : public testing::TestWithParam<TurnCase> {};

TEST_P(RotatePointsTable, UsesTruncatedFixedPointSineAndCosine)
{
    // About the centre (0, 0), the point (4096, 0) lands on (cos, sin) x 4096.
    std::array<POINT, 4> cross{POINT{-4096, 0}, POINT{4096, 0}, POINT{0, -4096}, POINT{0, 4096}};
    // RotatePoints takes its centre from the points' bounding box, so the four arms of the cross
    // are there to put it at (0, 0). A single point would be its own centre and would not move.
    RotatePoints(cross, GetParam().degrees);
    EXPECT_EQ(cross[1].x, GetParam().cosine);
    EXPECT_EQ(cross[1].y, GetParam().sine);
}

// The factors are cut, not rounded: the cosine of 15 degrees times 4096 is 3956.4 and gives 3956.
// The sine is 4095 at 90 degrees, and -1059 at 345 against 1060 at 15, so a table of rounded or
// mirrored values would fail.
INSTANTIATE_TEST_SUITE_P(Angles, RotatePointsTable,
                         testing::Values(TurnCase{0, 4096, 0}, TurnCase{15, 3956, 1060}, TurnCase{30, 3547, 2048},
                                         TurnCase{45, 2896, 2896}, TurnCase{90, 0, 4095}, TurnCase{180, -4095, 0},
                                         TurnCase{345, 3956, -1059}));

TEST(RotatePointsCentre, TurnsAboutTheTruncatedCentreOfTheBoundingBox)
{
    // Box 106..137 x 50..80: centre (121, 65); negative products shift toward minus infinity.
    std::array<POINT, 4> triangle{POINT{121, 50}, POINT{106, 80}, POINT{137, 80}, POINT{121, 50}};
    // The corner (106, 80) lies at (-15, 15) from the centre. Its new x offset is (-15 x 3956 - 15
    // x 1060) / 4096 = -18.4, which the shift takes down to -19, giving 121 - 19 = 102; cutting
    // toward zero would give 103. Its y offset, 10.6, becomes 10 and gives 75.
    RotatePoints(triangle, 15);
    // The extra parentheses keep the macro from splitting the array at its commas.
    EXPECT_EQ(triangle, (std::array<POINT, 4>{POINT{124, 50}, POINT{102, 75}, POINT{132, 83}, POINT{124, 50}}));
}

}  // namespace
