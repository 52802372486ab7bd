// The drawing rules every device honours, pinned on the raster device with
// exact pixels on tiny bitmaps.

#include <gtest/gtest.h>

#include "platform/gdi/metafile.h"
#include "tests/gdi/canvas.h"

using gdi_test::Canvas;
using gdi_test::Rows;

namespace {

// Selects a solid brush of the test colour and a pen, and deletes both at
// the end, as the program does.
class Tools {
public:
    // Declare a Tools after its Canvas: locals are destroyed in reverse order, so the destructor
    // then still finds a live context to work on. The default pen colour is black, which a picture
    // shows as '#', while the brush colour shows as 'o' and untouched white as '.'.
    Tools(HDC dc, uint16_t penStyle, int16_t penWidth, COLORREF penColor = RGB(0, 0, 0))
        : dc_(dc), brush_(CreateSolidBrush(gdi_test::kBrushColor)),
          pen_(CreatePen(penStyle, penWidth, penColor))
    {
        SelectObject(dc_, brush_);
        SelectObject(dc_, pen_);
    }
    ~Tools()
    {
        // The stock tools go in first so that neither object is still selected when it is deleted.
        // What was selected before the constructor ran is not remembered, so a Tools nested in
        // another on the same context would leave the outer one's brush and pen deselected.
        SelectObject(dc_, HBRUSH(GetStockObject(WHITE_BRUSH)));
        SelectObject(dc_, HPEN(GetStockObject(BLACK_PEN)));
        DeleteObject(brush_);
        DeleteObject(pen_);
    }

private:
    HDC dc_;
    HBRUSH brush_;
    HPEN pen_;
};

// Two opposite corners in any order; the tests pass them on unsorted. GoogleTest finds PrintTo
// through the argument's type and uses it to show the corners in a failure message.
struct Box {
    int16_t left, top, right, bottom;
    friend void PrintTo(const Box& box, std::ostream* out)
    {
        *out << box.left << "," << box.top << "," << box.right << "," << box.bottom;
    }
};

class RectangleCorners : public testing::TestWithParam<Box> {};

TEST_P(RectangleCorners, FillsTheBoxWithoutItsRightAndBottomEdgeWhateverTheCornerOrder)
{
    Canvas canvas(6, 4);
    // Without a pen only the fill marks pixels, so the picture shows the box's bare extent:
    // corners (1, 1) and (4, 3) give columns 1 to 3 and rows 1 to 2.
    Tools tools(canvas.dc(), PS_NULL, 0);
    const Box box = GetParam();
    Rectangle(canvas.dc(), box.left, box.top, box.right, box.bottom);
    EXPECT_EQ(canvas.picture(), Rows({"......",
                                      ".ooo..",
                                      ".ooo..",
                                      "......"}));
}

// The same two columns and two rows, paired in each of the four ways, so one expected picture
// serves for all.
INSTANTIATE_TEST_SUITE_P(AllOrders, RectangleCorners,
                         testing::Values(Box{1, 1, 4, 3}, Box{4, 3, 1, 1}, Box{1, 3, 4, 1},
                                         Box{4, 1, 1, 3}));

TEST(RasterRectangle, ThinPenOutlinesTheBorderPixelsInsideTheBoxForWidthZeroAndOne)
{
    for (int16_t width : {0, 1}) {
        SCOPED_TRACE(width);
        Canvas canvas(8, 6);
        Tools tools(canvas.dc(), PS_SOLID, width);
        Rectangle(canvas.dc(), 1, 1, 6, 5);
        // The box (1, 1, 6, 5) holds columns 1 to 5 and rows 1 to 4. The outline takes the
        // outermost ring of these, which leaves 3 by 2 pixels for the brush.
        EXPECT_EQ(canvas.picture(), Rows({"........",
                                          ".#####..",
                                          ".#ooo#..",
                                          ".#ooo#..",
                                          ".#####..",
                                          "........"}));
    }
}

TEST(RasterRectangle, WidePenIsThatManyPixelsAcrossTheBorder)
{
    Canvas canvas(11, 10);
    Tools tools(canvas.dc(), PS_SOLID, 3);
    Rectangle(canvas.dc(), 2, 2, 9, 8);
    // The pen is centred on the border pixels, which are columns 2 and 8 and rows 2 and 7. Three
    // pixels across makes that columns 1 to 3 and 7 to 9, and rows 1 to 3 and 6 to 8, so the band
    // reaches one pixel outside the box and the brush keeps only columns 4 to 6 of rows 4 and 5.
    EXPECT_EQ(canvas.picture(), Rows({"...........",
                                      ".#########.",
                                      ".#########.",
                                      ".#########.",
                                      ".###ooo###.",
                                      ".###ooo###.",
                                      ".#########.",
                                      ".#########.",
                                      ".#########.",
                                      "..........."}));
}

TEST(RasterRectangle, NullPenAndEmptyBoxDrawNothingOutside)
{
    Canvas canvas(4, 3);
    // The pen is a solid one, so an outline drawn for a box without width or height would show up
    // as '#'.
    Tools tools(canvas.dc(), PS_SOLID, 0);
    Rectangle(canvas.dc(), 1, 1, 1, 3);  // no width
    Rectangle(canvas.dc(), 0, 2, 4, 2);  // no height
    EXPECT_EQ(canvas.picture(), Rows({"....", "....", "...."}));
}

// RGB(1, 2, 3) is the number 0x030201, while Qt keeps red in the high byte of a pixel, as
// 0x010203. Three different channel values make any mix-up of the order visible; the grey alone
// would not.
TEST(RasterColor, BrushAndPenColoursLandInThePixelWithRedInTheLowByte)
{
    for (COLORREF color : {RGB(1, 2, 3), RGB(0xC0, 0xC0, 0xC0), RGB(255, 0, 128)}) {
        Canvas canvas(3, 3);
        const HBRUSH brush = CreateSolidBrush(color);
        const HPEN pen = CreatePen(PS_SOLID, 0, color);
        const HBRUSH oldBrush = SelectObject(canvas.dc(), brush);
        // No pen for the one-pixel box, or the outline would cover its only pixel and hide the
        // brush colour.
        SelectObject(canvas.dc(), HPEN(GetStockObject(NULL_PEN)));
        Rectangle(canvas.dc(), 0, 0, 1, 1);
        SelectObject(canvas.dc(), pen);
        // The line starts at the pixel that is checked, because its end pixel (0, 2) is left
        // unpainted.
        MoveTo(canvas.dc(), 2, 2);
        LineTo(canvas.dc(), 0, 2);
        const QRgb expected = qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
        EXPECT_EQ(canvas.image().pixel(0, 0), expected);
        EXPECT_EQ(canvas.image().pixel(2, 2), expected);
        // Both tools are swapped out before they are deleted, and this happens in every round
        // while the canvas is still alive.
        SelectObject(canvas.dc(), oldBrush);
        SelectObject(canvas.dc(), HPEN(GetStockObject(BLACK_PEN)));
        DeleteObject(brush);
        DeleteObject(pen);
    }
}

struct LineCase {
    const char* name;
    POINT from, to;
    friend void PrintTo(const LineCase& line, std::ostream* out) { *out << line.name; }
};

class ThinLines : public testing::TestWithParam<LineCase> {};

// Any direction: the start pixel is set, the end pixel is not, and a line
// of n steps sets exactly n pixels, none outside the box of the two ends.
TEST_P(ThinLines, LeaveOutTheEndPointInEveryDirection)
{
    const LineCase line = GetParam();
    // No pen is selected here: the lines come out in the context's default black pen, which is
    // what the loop below counts.
    Canvas canvas(9, 9);
    MoveTo(canvas.dc(), line.from.x, line.from.y);
    LineTo(canvas.dc(), line.to.x, line.to.y);
    const QImage pixels = canvas.image();
    // A thin line advances one pixel per step along its longer axis. From (0, 2) to (8, 5) that is
    // max(8, 3) = 8 steps, hence 8 pixels with the start counted and the end not.
    const int steps = std::max(std::abs(line.to.x - line.from.x), std::abs(line.to.y - line.from.y));
    int set = 0;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            // The mask drops the alpha byte, so a black pixel compares as 0 whatever its alpha.
            if ((pixels.pixel(x, y) & 0xFFFFFF) != 0) continue;
            ++set;
            EXPECT_GE(x, std::min(line.from.x, line.to.x));
            EXPECT_LE(x, std::max(line.from.x, line.to.x));
            EXPECT_GE(y, std::min(line.from.y, line.to.y));
            EXPECT_LE(y, std::max(line.from.y, line.to.y));
        }
    }
    EXPECT_EQ(set, steps);
    EXPECT_EQ(pixels.pixel(line.from.x, line.from.y) & 0xFFFFFF, 0u);
    EXPECT_EQ(pixels.pixel(line.to.x, line.to.y) & 0xFFFFFF, 0xFFFFFFu);
}

// Six of the cases run both ways along an axis or a diagonal, two more take the other diagonal,
// and the last two have unequal distances, where the line has to choose when to step sideways. The
// lambda puts the case's name into the test's name, so it must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Directions, ThinLines,
    testing::Values(LineCase{"right", {1, 4}, {7, 4}}, LineCase{"left", {7, 4}, {1, 4}},
                    LineCase{"down", {4, 1}, {4, 7}}, LineCase{"up", {4, 7}, {4, 1}},
                    LineCase{"downRight", {1, 1}, {7, 7}}, LineCase{"upLeft", {7, 7}, {1, 1}},
                    LineCase{"upRight", {1, 7}, {7, 1}}, LineCase{"downLeft", {7, 1}, {1, 7}},
                    LineCase{"shallow", {0, 2}, {8, 5}}, LineCase{"steepBack", {6, 8}, {3, 0}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(RasterLines, HorizontalAndVerticalLinesArePinned)
{
    Canvas canvas(6, 5);
    MoveTo(canvas.dc(), 1, 1);
    LineTo(canvas.dc(), 5, 1);  // the end pixel (5, 1) stays white...
    LineTo(canvas.dc(), 5, 4);  // ...until the next line starts there
    // The first line sets columns 1 to 4 of row 1. The second starts from the position the first
    // one left, sets (5, 1) to (5, 3) and leaves (5, 4) white.
    EXPECT_EQ(canvas.picture(), Rows({"......",
                                      ".#####",
                                      ".....#",
                                      ".....#",
                                      "......"}));
}

// Vertical lines that begin or end beyond the bitmap: only their rows inside
// it, still without the end pixel.
TEST(RasterLines, VerticalLinesCutByTheBitmapsEdges)
{
    Canvas canvas(4, 4);
    MoveTo(canvas.dc(), 0, -5);  // down into the bitmap
    LineTo(canvas.dc(), 0, 2);
    MoveTo(canvas.dc(), 2, 9);  // up into it
    LineTo(canvas.dc(), 2, 1);
    MoveTo(canvas.dc(), 1, -9);  // all above it
    LineTo(canvas.dc(), 1, -1);
    MoveTo(canvas.dc(), 3, 0);  // across it, upwards, from its top row
    LineTo(canvas.dc(), 3, -7);
    // Column 0 keeps rows 0 and 1, as its end row 2 is left out; column 2 keeps rows 3 and 2, as
    // row 1 is its end; column 1 gets nothing; column 3 keeps only its start in row 0.
    EXPECT_EQ(canvas.picture(), Rows({"#..#",
                                      "#...",
                                      "..#.",
                                      "..#."}));
}

TEST(RasterLines, WidePenIsThatManyRowsAndLeavesOutTheEnd)
{
    Canvas canvas(8, 9);
    const HPEN wide3 = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
    const HPEN wide2 = CreatePen(PS_SOLID, 2, gdi_test::kBrushColor);
    const HPEN old = SelectObject(canvas.dc(), wide3);
    MoveTo(canvas.dc(), 1, 2);
    LineTo(canvas.dc(), 7, 2);
    SelectObject(canvas.dc(), wide2);
    MoveTo(canvas.dc(), 6, 6);  // right to left: still leaves out its end
    LineTo(canvas.dc(), 1, 6);
    SelectObject(canvas.dc(), old);
    DeleteObject(wide3);
    DeleteObject(wide2);
    // Width 3 around row 2 gives rows 1 to 3. An even width has no middle row: width 2 at row 6
    // gives rows 5 and 6, the extra one above the line. Neither pen reaches past the ends
    // lengthwise, so the columns are 1 to 6, and 6 down to 2.
    EXPECT_EQ(canvas.picture(), Rows({"........",
                                      ".######.",
                                      ".######.",
                                      ".######.",
                                      "........",
                                      "..ooooo.",
                                      "..ooooo.",
                                      "........",
                                      "........"}));
}

TEST(RasterLines, NullPenDrawsNothingButStillMovesThePosition)
{
    Canvas canvas(5, 3);
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    MoveTo(canvas.dc(), 0, 1);
    LineTo(canvas.dc(), 3, 1);
    SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
    // This sets the single pixel (3, 1), the place the unseen line ended. Had the position stayed
    // at (0, 1), the line would slant up from there instead.
    LineTo(canvas.dc(), 3, 0);
    EXPECT_EQ(canvas.picture(), Rows({".....", "...#.", "....."}));
}

TEST(RasterPolygon, FillsInAlternateModeSoADoublyCoveredAreaStaysOpen)
{
    Canvas canvas(10, 8);
    Tools tools(canvas.dc(), PS_NULL, 0);
    // An outer square and, through the same figure, an inner square: the
    // inner one is covered twice and stays open in alternate mode.
    const POINT figure[] = {{1, 1}, {9, 1}, {9, 7}, {1, 7}, {1, 1},
                            {3, 3}, {6, 3}, {6, 5}, {3, 5}, {3, 3}};
    // The way from the outer square to the inner one, (1, 1) to (3, 3), is walked once inside the
    // figure and once more when it closes, so the two passes cancel out and leave no seam in the
    // fill.
    Polygon(canvas.dc(), figure, 10);
    EXPECT_EQ(canvas.picture(), Rows({"..........",
                                      ".oooooooo.",
                                      ".oooooooo.",
                                      ".oo...ooo.",
                                      ".oo...ooo.",
                                      ".oooooooo.",
                                      ".oooooooo.",
                                      ".........."}));
}

TEST(RasterPolygon, OutlineRunsThroughEveryVertex)
{
    Canvas canvas(7, 6);
    Tools tools(canvas.dc(), PS_SOLID, 0);
    // The first point is not repeated: Polygon closes the figure itself. The outline includes the
    // vertices at column 5 and row 4, which a fill alone would leave out, so the picture equals
    // that of Rectangle(1, 1, 6, 5) with a thin pen.
    const POINT square[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
    Polygon(canvas.dc(), std::span<const POINT>(square));
    EXPECT_EQ(canvas.picture(), Rows({".......",
                                      ".#####.",
                                      ".#ooo#.",
                                      ".#ooo#.",
                                      ".#####.",
                                      "......."}));
}

TEST(RasterPolyline, LeavesOutItsLastPointAndNeitherUsesNorMovesThePosition)
{
    Canvas canvas(7, 6);
    MoveTo(canvas.dc(), 0, 5);
    const POINT hook[] = {{1, 1}, {5, 1}, {5, 4}};
    Polyline(canvas.dc(), hook, 3);
    LineTo(canvas.dc(), 3, 5);  // from (0, 5), where MoveTo left it
    // The hook sets (1, 1) to (4, 1) and (5, 1) to (5, 3), without its last point (5, 4). The
    // bottom row holds columns 0 to 2, which shows that the later line began at (0, 5) and not at
    // the hook's end.
    EXPECT_EQ(canvas.picture(), Rows({".......",
                                      ".#####.",
                                      ".....#.",
                                      ".....#.",
                                      ".......",
                                      "###...."}));
}

TEST(RasterPolygon, TooFewPointsAreRefused)
{
    Canvas canvas(3, 3);
    const POINT one[] = {{1, 1}};
    EXPECT_FALSE(Polygon(canvas.dc(), one, 1));
    EXPECT_FALSE(Polyline(canvas.dc(), one, 1));
    EXPECT_FALSE(Polygon(canvas.dc(), one, -4));
    // The count would be enough here, so the null pointer alone has to cause the refusal.
    EXPECT_FALSE(Polygon(canvas.dc(), nullptr, 3));
}

TEST(RasterEllipse, StaysInsideItsBoxAndIsSymmetric)
{
    // The second box is the first with its corners swapped, the third starts at the bitmap's own
    // corner, and the fourth is only 4 by 2 pixels.
    const Box boxes[] = {{1, 1, 12, 8}, {12, 8, 1, 1}, {0, 0, 13, 9}, {3, 2, 7, 4}};
    for (const Box& box : boxes) {
        SCOPED_TRACE(testing::Message() << box.left << "," << box.top << "," << box.right << "," << box.bottom);
        Canvas canvas(14, 10);
        Tools tools(canvas.dc(), PS_SOLID, 0);
        Ellipse(canvas.dc(), box.left, box.top, box.right, box.bottom);
        const int left = std::min(box.left, box.right), right = std::max(box.left, box.right);
        const int top = std::min(box.top, box.bottom), bottom = std::max(box.top, box.bottom);
        const QImage pixels = canvas.image();
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                const QRgb pixel = pixels.pixel(x, y) & 0xFFFFFF;
                const bool inBox = x >= left && x < right && y >= top && y < bottom;
                if (!inBox) {
                    EXPECT_EQ(pixel, 0xFFFFFFu) << x << "," << y;
                } else {
                    // Mirroring uses left + right - 1 because the right edge is outside the box:
                    // with 1 and 12, column 1 pairs with column 11. The rows follow the same rule.
                    EXPECT_EQ(pixel, pixels.pixel(left + right - 1 - x, y) & 0xFFFFFF) << x << "," << y;
                    EXPECT_EQ(pixel, pixels.pixel(x, top + bottom - 1 - y) & 0xFFFFFF) << x << "," << y;
                }
            }
        }
        // The outline touches all four sides of the box; the corners of a
        // box of some size stay open.
        EXPECT_EQ(pixels.pixel((left + right) / 2, top) & 0xFFFFFF, 0u);
        EXPECT_EQ(pixels.pixel(left, (top + bottom) / 2) & 0xFFFFFF, 0u);
        // In the 4 by 2 box the curve may well reach the corner pixels, so it is exempt. One
        // corner is enough to check, since the symmetry above carries it over to the other three.
        if (right - left >= 6 && bottom - top >= 6) {
            EXPECT_EQ(pixels.pixel(left, top) & 0xFFFFFF, 0xFFFFFFu);
        }
    }
}

TEST(RasterEllipse, IsPinnedForASmallBox)
{
    Canvas canvas(9, 7);
    Tools tools(canvas.dc(), PS_SOLID, 0);
    Ellipse(canvas.dc(), 0, 0, 9, 7);
    // Box and symmetry still leave the shape of the curve open. This fixes its rounding pixel by
    // pixel, so a change to the ellipse algorithm shows here first.
    EXPECT_EQ(canvas.picture(), Rows({"..#####..",
                                      ".#ooooo#.",
                                      "#ooooooo#",
                                      "#ooooooo#",
                                      "#ooooooo#",
                                      ".#ooooo#.",
                                      "..#####.."}));
}

TEST(RasterEllipse, WidePenRingIsThatManyPixelsAtTheSides)
{
    Canvas canvas(15, 11);
    Tools tools(canvas.dc(), PS_SOLID, 3);
    Ellipse(canvas.dc(), 2, 2, 13, 9);
    const QImage pixels = canvas.image();
    const int row = 5;  // the middle row
    std::string middle;
    for (int x = 0; x < pixels.width(); ++x) middle += (pixels.pixel(x, row) & 0xFFFFFF) == 0 ? '#' : '-';
    // The box holds columns 2 to 12, and the pen is centred on those two outer columns, giving 1
    // to 3 and 11 to 13. A '-' stands for brush and background alike; only the ring's thickness is
    // tested.
    EXPECT_EQ(middle, "-###-------###-");
}

TEST(RasterClip, RegionLeavesOutItsRightAndBottomEdgeAndIsCopiedByTheContext)
{
    Canvas canvas(7, 5);
    Tools tools(canvas.dc(), PS_NULL, 0);
    const HRGN region = CreateRectRgn(5, 4, 2, 1);  // corners in any order
    EXPECT_EQ(SelectClipRgn(canvas.dc(), region), SIMPLEREGION);
    DeleteObject(region);  // the context keeps its own copy
    Rectangle(canvas.dc(), 0, 0, 7, 5);
    // Sorted, the region's corners are (2, 1) and (5, 4), so columns 2 to 4 and rows 1 to 3 can be
    // painted. The region was deleted before the drawing, so the clip cannot depend on its handle.
    EXPECT_EQ(canvas.picture(), Rows({".......",
                                      "..ooo..",
                                      "..ooo..",
                                      "..ooo..",
                                      "......."}));
    // A null region lifts the clip. The pixel painted next, (6, 4), lay outside the old region, so
    // it turns red only if the clip is really gone.
    SelectClipRgn(canvas.dc(), HRGN{});
    Rectangle(canvas.dc(), 6, 4, 7, 5);
    EXPECT_EQ(canvas.image().pixel(6, 4) & 0xFFFFFF, 0xFF0000u);
}

TEST(RasterClip, EmptyRegionHidesEverything)
{
    Canvas canvas(3, 3);
    Tools tools(canvas.dc(), PS_SOLID, 0);
    // Equal left and right make a region without any pixels. Unlike a null handle, which removes
    // the clip, selecting it hides all drawing, outline and fill both.
    const HRGN region = CreateRectRgn(1, 1, 1, 3);
    EXPECT_EQ(SelectClipRgn(canvas.dc(), region), NULLREGION);
    DeleteObject(region);
    Rectangle(canvas.dc(), 0, 0, 3, 3);
    EXPECT_EQ(canvas.picture(), Rows({"...", "...", "..."}));
}

TEST(RasterBitBlt, CopiesNoMoreThanTheSourceBitmapHolds)
{
    Canvas source(3, 2);
    {
        Tools tools(source.dc(), PS_NULL, 0);
        Rectangle(source.dc(), 0, 0, 3, 2);
    }
    Canvas target(7, 5);
    // Asking for more than the source has is no failure: the copy is cut to its 3 by 2 pixels, and
    // the target around them keeps its white.
    EXPECT_TRUE(BitBlt(target.dc(), 2, 1, 500, 500, source.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(target.picture(), Rows({".......",
                                      "..ooo..",
                                      "..ooo..",
                                      ".......",
                                      "......."}));
}

TEST(RasterBitBlt, HonoursTheTargetClipAndTheEdgesOfTheTarget)
{
    Canvas source(4, 4);
    {
        Tools tools(source.dc(), PS_NULL, 0);
        Rectangle(source.dc(), 0, 0, 4, 4);
    }
    Canvas target(5, 4);
    const HRGN region = CreateRectRgn(0, 0, 5, 2);
    SelectClipRgn(target.dc(), region);
    DeleteObject(region);
    // The 4 by 4 block would land on columns 3 to 6 and rows -1 to 2. The bitmap cuts that to
    // columns 3 and 4 and rows 0 to 2, and the clip takes away row 2. As the source is all one
    // colour, the picture shows where pixels land, not which source row they came from.
    EXPECT_TRUE(BitBlt(target.dc(), 3, -1, 4, 4, source.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(target.picture(), Rows({"...oo", "...oo", ".....", "....."}));
}

TEST(RasterBitBlt, RefusesAContextWithoutPixelsAndOtherRasterOperations)
{
    Canvas target(2, 2);
    const HDC recording = CreateMetaFile(nullptr);
    EXPECT_FALSE(BitBlt(target.dc(), 0, 0, 2, 2, recording, 0, 0, SRCCOPY));
    // Source and target are the same context with pixels here, so only the operation code can be
    // the reason for the refusal.
    EXPECT_FALSE(BitBlt(target.dc(), 0, 0, 2, 2, target.dc(), 0, 0, 0x00EE0086));
    // Closing ends the recording context and hands back a metafile, which has to be deleted in its
    // own right.
    DeleteMetaFile(CloseMetaFile(recording));
}

}  // namespace
