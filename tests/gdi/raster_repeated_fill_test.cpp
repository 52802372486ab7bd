// The raster device skips the pixels of a box that it knows already hold the
// box's colour (bars of one colour drawn over each other). These tests draw
// the sequences where such knowledge would go stale: another colour, another
// device context or the program writing into the same pixels in between, a
// changed clip, a wide pen in the brush colour.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include <QImage>

#include "platform/gdi/gdi.h"
#include "platform/gdi/qt_bridge.h"
#include "tests/gdi/canvas.h"

using gdi_test::Canvas;
using gdi_test::kBrushColor;
using gdi_test::kOtherColor;
using gdi_test::Rows;

namespace {

// A solid brush and a pen of the same colour, as the bar renderer outlines
// its thin bars; deleted at the end.
class SameColourTools {
public:
    SameColourTools(HDC dc, COLORREF color, int16_t penWidth = 0)
        : dc_(dc), brush_(CreateSolidBrush(color)), pen_(CreatePen(PS_SOLID, penWidth, color))
    {
        previousBrush_ = SelectObject(dc_, brush_);
        previousPen_ = SelectObject(dc_, pen_);
    }
    ~SameColourTools()
    {
        SelectObject(dc_, previousBrush_);
        SelectObject(dc_, previousPen_);
        DeleteObject(brush_);
        DeleteObject(pen_);
    }

private:
    HDC dc_;
    HBRUSH brush_;
    HPEN pen_;
    HBRUSH previousBrush_;
    HPEN previousPen_;
};

TEST(RepeatedFill, OverlappingBoxesOfOneColourCoverTheirUnion)
{
    Canvas canvas(6, 6);
    SameColourTools red(canvas.dc(), kBrushColor);
    Rectangle(canvas.dc(), 1, 2, 3, 4);
    Rectangle(canvas.dc(), 1, 1, 3, 3);  // grows upward
    Rectangle(canvas.dc(), 2, 3, 4, 6);  // shifted right and down
    Rectangle(canvas.dc(), 1, 2, 2, 3);  // inside what is known
    EXPECT_EQ(canvas.picture(), Rows({"......",
                                      ".oo...",
                                      ".oo...",
                                      ".ooo..",
                                      "..oo..",
                                      "..oo.."}));
}

TEST(RepeatedFill, ABoxOfAnotherColourInBetweenIsPaintedOver)
{
    Canvas canvas(5, 4);
    {
        SameColourTools red(canvas.dc(), kBrushColor);
        Rectangle(canvas.dc(), 0, 0, 4, 4);
    }
    {
        SameColourTools blue(canvas.dc(), kOtherColor);
        Rectangle(canvas.dc(), 1, 1, 3, 3);
    }
    SameColourTools red(canvas.dc(), kBrushColor);
    Rectangle(canvas.dc(), 0, 0, 4, 4);
    EXPECT_EQ(canvas.picture(), Rows({"oooo.",
                                      "oooo.",
                                      "oooo.",
                                      "oooo."}));
}

TEST(RepeatedFill, WritesByAnotherContextOrByLinesAreNotSkipped)
{
    Canvas canvas(4, 3);
    const HDC other = CreateCompatibleDC(HDC{});
    const HBITMAP previous = SelectObject(other, canvas.bitmap());
    SameColourTools red(canvas.dc(), kBrushColor);
    Rectangle(canvas.dc(), 0, 0, 4, 3);
    {
        SameColourTools blue(other, kOtherColor);
        Rectangle(other, 1, 0, 3, 1);
    }
    Rectangle(canvas.dc(), 0, 0, 4, 3);
    {
        SameColourTools blue(canvas.dc(), kOtherColor);
        MoveTo(canvas.dc(), 0, 1);
        LineTo(canvas.dc(), 4, 1);
    }
    Rectangle(canvas.dc(), 0, 0, 4, 3);
    EXPECT_EQ(canvas.picture(), Rows({"oooo",
                                      "oooo",
                                      "oooo"}));
    SelectObject(other, previous);
    DeleteDC(other);
}

TEST(RepeatedFill, AnImageChangedByItsOwnerIsPaintedOver)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    const HDC dc = CreateImageDC(&image);
    {
        SameColourTools red(dc, kBrushColor);
        Rectangle(dc, 0, 0, 3, 2);
        image.setPixel(1, 1, 0xFF0000FFu);  // the window layer, say
        Rectangle(dc, 0, 0, 3, 2);
    }
    DeleteDC(dc);
    EXPECT_EQ(image.pixel(1, 1) & 0xFFFFFF, 0xFF0000u);
}

TEST(RepeatedFill, APartClippedAwayBeforeIsPaintedOnceTheClipIsGone)
{
    Canvas canvas(4, 2);
    SameColourTools red(canvas.dc(), kBrushColor);
    const HRGN left = CreateRectRgn(0, 0, 2, 2);
    SelectClipRgn(canvas.dc(), left);
    Rectangle(canvas.dc(), 0, 0, 4, 2);
    SelectClipRgn(canvas.dc(), HRGN{});
    Rectangle(canvas.dc(), 0, 0, 4, 2);
    EXPECT_EQ(canvas.picture(), Rows({"oooo",
                                      "oooo"}));
    DeleteObject(left);
}

TEST(RepeatedFill, AWidePenInTheBrushColourCoversItsOuterBand)
{
    Canvas canvas(7, 7);
    SameColourTools red(canvas.dc(), kBrushColor, 3);
    Rectangle(canvas.dc(), 2, 2, 5, 5);
    EXPECT_EQ(canvas.picture(), Rows({".......",
                                      ".ooooo.",
                                      ".ooooo.",
                                      ".ooooo.",
                                      ".ooooo.",
                                      ".ooooo.",
                                      "......."}));
}

// Many random bars in few colours, some under a clip: drawn once into a
// bitmap, and once into an image whose every rectangle is preceded by a
// write access from outside, so that nothing can be skipped. The pixels
// must agree.
TEST(RepeatedFill, RandomBarsMatchBarsDrawnWithoutSkipping)
{
    constexpr int16_t kWidth = 40, kHeight = 30;
    Canvas canvas(kWidth, kHeight);
    QImage reference(kWidth, kHeight, QImage::Format_RGB32);
    reference.fill(0xFFFFFFFFu);
    const HDC referenceDc = CreateImageDC(&reference);
    const COLORREF colours[] = {kBrushColor, kOtherColor, RGB(0, 0, 0)};
    const HRGN clip = CreateRectRgn(5, 3, 33, 25);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-3, 42), pick(0, 2), percent(0, 99);
    for (int i = 0; i < 3000; ++i) {
        const COLORREF colour = colours[pick(random)];
        const int16_t penWidth = static_cast<int16_t>(percent(random) < 20 ? 2 : 0);
        const int16_t x = static_cast<int16_t>(coordinate(random));
        const auto box = RECT{x, static_cast<int16_t>(coordinate(random)),
                              static_cast<int16_t>(x + 1 + pick(random)), static_cast<int16_t>(coordinate(random))};
        const bool clipped = percent(random) < 10;
        for (HDC dc : {canvas.dc(), referenceDc}) {
            SelectClipRgn(dc, clipped ? clip : HRGN{});
            SameColourTools tools(dc, colour, penWidth);
            if (dc == referenceDc) reference.bits();
            Rectangle(dc, box.left, box.top, box.right, box.bottom);
        }
    }
    DeleteDC(referenceDc);
    DeleteObject(clip);
    EXPECT_TRUE(canvas.image() == reference);
}

}  // namespace

namespace {

// A line drawn again over pixels nothing wrote since sets nothing new and
// is skipped; whatever wrote in between (a crossing line, another context
// on the same bitmap, a changed pen or clip) makes the second one count.
struct RepeatedLine {
    const char* name;
    std::function<void(HDC dc, HDC other)> between;
};

void PrintTo(const RepeatedLine& c, std::ostream* out) { *out << c.name; }

class RepeatedLines : public testing::TestWithParam<RepeatedLine> {};

TEST_P(RepeatedLines, EndAsEachLineDrawnInTurn)
{
    Canvas canvas(40, 30);
    const HDC other = CreateCompatibleDC(HDC{});
    const HBITMAP otherBitmap = CreateCompatibleBitmap(HDC{}, 1, 1);
    const HGDIOBJ previous = SelectObject(other, otherBitmap);
    // The second context draws on the canvas's bitmap in turn.
    SelectObject(other, canvas.bitmap());
    const HPEN pen = CreatePen(PS_SOLID, 3, kBrushColor);
    SelectObject(canvas.dc(), pen);
    const auto line = [&] {
        MoveTo(canvas.dc(), 5, 5);
        LineTo(canvas.dc(), 35, 25);
    };
    line();
    GetParam().between(canvas.dc(), other);
    line();
    const std::string drawn = canvas.picture();
    // Expected: the same, the second line drawn as a polyline of its two
    // points (the same pixels, never skipped).
    Canvas expected(40, 30);
    const HDC expectedOther = CreateCompatibleDC(HDC{});
    SelectObject(expectedOther, expected.bitmap());
    const HPEN expectedPen = CreatePen(PS_SOLID, 3, kBrushColor);
    SelectObject(expected.dc(), expectedPen);
    MoveTo(expected.dc(), 5, 5);
    LineTo(expected.dc(), 35, 25);
    GetParam().between(expected.dc(), expectedOther);
    Polyline(expected.dc(), std::vector<POINT>{{5, 5}, {35, 25}});
    EXPECT_EQ(drawn, expected.picture());
    EXPECT_NE(drawn.find('o'), std::string::npos);
    SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
    SelectObject(expected.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(pen);
    DeleteObject(expectedPen);
    SelectObject(other, previous);
    DeleteDC(other);
    DeleteDC(expectedOther);
    DeleteObject(otherBitmap);
}

INSTANTIATE_TEST_SUITE_P(
    Between, RepeatedLines,
    testing::Values(
        RepeatedLine{"Nothing", [](HDC, HDC) {}},
        RepeatedLine{"ACrossingLineOfAnotherColour",
                     [](HDC dc, HDC) {
                         const HPEN blue = CreatePen(PS_SOLID, 5, kOtherColor);
                         const HGDIOBJ old = SelectObject(dc, blue);
                         MoveTo(dc, 5, 25);
                         LineTo(dc, 35, 5);
                         SelectObject(dc, old);
                         DeleteObject(blue);
                     }},
        RepeatedLine{"AnotherContextOnTheBitmap",
                     [](HDC, HDC other) {
                         SelectObject(other, GetStockObject(NULL_PEN));
                         const HBRUSH blue = CreateSolidBrush(kOtherColor);
                         const HGDIOBJ old = SelectObject(other, blue);
                         Rectangle(other, 0, 0, 40, 30);
                         SelectObject(other, old);
                         DeleteObject(blue);
                     }},
        RepeatedLine{"AClipThatLeftPartOfItOut",
                     [](HDC dc, HDC) {
                         // The line again under a clip, then a blue box where the
                         // clip left it out, then the clip gone.
                         const HRGN clip = CreateRectRgn(0, 0, 20, 30);
                         SelectClipRgn(dc, clip);
                         DeleteObject(clip);
                         MoveTo(dc, 5, 5);
                         LineTo(dc, 35, 25);
                         SelectClipRgn(dc, HRGN{});
                         const HBRUSH blue = CreateSolidBrush(kOtherColor);
                         const HGDIOBJ oldBrush = SelectObject(dc, blue);
                         const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
                         Rectangle(dc, 20, 0, 41, 31);
                         SelectObject(dc, oldPen);
                         SelectObject(dc, oldBrush);
                         DeleteObject(blue);
                     }}),
    [](const testing::TestParamInfo<RepeatedLine>& tested) { return std::string(tested.param.name); });

}  // namespace
