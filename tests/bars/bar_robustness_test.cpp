// Every bar style on the preview bars of the bar options dialog, on bars
// narrower than the renderer ever passes, at the edges of the coordinate
// range, and the clip frame on real pixels.

#include <gtest/gtest.h>

#include <QImage>

#include <vector>

#include "bars/bar_chart.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_diagnostics.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/qt_bridge.h"
#include "render/draw_context.h"
#include "tests/bars/bar_test_support.h"

namespace {

constexpr QRgb kGrey = 0xFF808080;

// An image device filled grey, for as long as the object lives.
class Canvas {
public:
    Canvas(int width, int height) : image_(width, height, QImage::Format_RGB32)
    {
        image_.fill(kGrey);
        dc_ = CreateImageDC(&image_);
        DrawContext.hdc = dc_;
    }
    ~Canvas() { DeleteDC(dc_); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    QRgb at(int x, int y) const { return image_.pixel(x, y); }
    // Whether any pixel outside the box [left, right] x [top, bottom] changed.
    bool changedOutside(int left, int top, int right, int bottom) const
    {
        for (int y = 0; y < image_.height(); ++y)
            for (int x = 0; x < image_.width(); ++x)
                if ((x < left || x > right || y < top || y > bottom) && image_.pixel(x, y) != kGrey)
                    return true;
        return false;
    }
    bool changedInside(int left, int top, int right, int bottom) const { return !Unchanged(left, top, right, bottom); }

private:
    bool Unchanged(int left, int top, int right, int bottom) const
    {
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (image_.pixel(x, y) != kGrey)
                    return false;
        return true;
    }

    QImage image_;
    HDC dc_;
};

class BarStyleRobustness : public testing::TestWithParam<int16_t> {
protected:
    void SetUp() override
    {
        ResetForBarTest();
        liveObjects_ = GdiLiveObjectCount();
    }
    void TearDown() override { EXPECT_EQ(GdiLiveObjectCount(), liveObjects_) << "style " << GetParam(); }

    std::size_t liveObjects_ = 0;
};

// One preview bar as the bar options dialog draws it: brushes of a colour
// and its shades, the brush selected, the stock black pen as the outline.
void PreviewBar(int16_t style, COLORREF color, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    DrawContext.brush = CreateSolidBrush(color);
    DrawContext.lightBrush = CreateSolidBrush(LighterShade(color));
    DrawContext.darkBrush = CreateSolidBrush(DarkerShade(color));
    const HBRUSH kept = SelectObject(DrawContext.hdc, DrawContext.brush);
    DrawBarStyle(style, left, top, right, bottom);
    SelectObject(DrawContext.hdc, kept);
    DeleteObject(DrawContext.brush);
    DeleteObject(DrawContext.lightBrush);
    DeleteObject(DrawContext.darkBrush);
}

TEST_P(BarStyleRobustness, DrawsBothPreviewBarsInsideThePreviewSquare)
{
    Canvas canvas(400, 260);
    DrawContext.pen = HPEN(GetStockObject(BLACK_PEN));
    const HPEN oldPen = SelectObject(canvas.dc(), DrawContext.pen);
    const HGDIOBJ oldBrush = SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
    Rectangle(canvas.dc(), 235, 95, 335, 195);
    PreviewBar(GetParam(), 0x000000FF, 240, 135, 280, 185);
    PreviewBar(GetParam(), 0x0000FF00, 290, 115, 330, 185);
    SelectObject(canvas.dc(), oldBrush);
    SelectObject(canvas.dc(), oldPen);

    EXPECT_FALSE(canvas.changedOutside(235, 95, 334, 194));
    // The shape stacks leave the whole device as the clip: a later fill reaches the corner.
    SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
    Rectangle(canvas.dc(), 0, 0, 5, 5);
    EXPECT_EQ(canvas.at(2, 2), 0xFFFFFFFFu);
    // Each bar shows its colour or a shade of it somewhere.
    auto shows = [&](int left, int right, int top, int bottom, QRgb channelMask) {
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if ((canvas.at(x, y) & 0x00FFFFFF & ~channelMask) == 0 && (canvas.at(x, y) & channelMask) != 0)
                    return true;
        return false;
    };
    EXPECT_TRUE(shows(240, 280, 135, 185, 0x00FF0000));
    EXPECT_TRUE(shows(290, 330, 115, 185, 0x0000FF00));
}

// Bars of widths the renderer never passes to a style, values above and
// below the zero line, and bars at both ends of the 16-bit range: every
// routine ends, and leaves the clip whole.
TEST_P(BarStyleRobustness, EndsOnNarrowAndExtremeBars)
{
    struct Bar {
        int16_t left, top, right, bottom;
    };
    const Bar bars[] = {
        {100, 50, 100, 200}, {100, 50, 101, 200}, {100, 50, 102, 200}, {100, 50, 103, 200}, {100, 50, 104, 200},
        {100, 200, 102, 50}, {104, 50, 100, 200}, {100, 50, 70, 200},
        // Where a 16-bit step would wrap past the end of the range and never stop.
        {100, 32600, 140, 32767}, {100, -32768, 140, -32700}, {32720, 100, 32767, 300}, {-32768, 100, -32720, 300},
    };
    for (const Bar& bar : bars) {
        SeedRandom(100);
        const std::string calls = RecordStyle(GetParam(), bar.left, bar.top, bar.right, bar.bottom);
        EXPECT_LT(calls.size(), 4'000'000u);
        if (calls.find("clip") != std::string::npos) {
            EXPECT_TRUE(calls.ends_with("clip 0 0 32000 32000\n")) << calls;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStyle, BarStyleRobustness, testing::Range<int16_t>(0, kBarStyleCount));

class ShapeStackClip : public testing::TestWithParam<int16_t> {};

TEST_P(ShapeStackClip, CutsTheLastShapeAtTheZeroLineAndThreeUnitsBesideTheBar)
{
    ResetForBarTest();
    Canvas canvas(300, 300);
    DrawContext.pen = CreatePen(PS_SOLID, 0, 0x00000000);
    PreviewBar(GetParam(), 0x000000FF, 100, 50, 140, 200);
    DeleteObject(DrawContext.pen);
    // x from 97 to 143 and y up to 200; Rotating Triangles clip only at the zero line.
    if (GetParam() == 9)
        EXPECT_FALSE(canvas.changedOutside(0, 0, 299, 200));
    else
        EXPECT_FALSE(canvas.changedOutside(97, 47, 143, 200));
    EXPECT_TRUE(canvas.changedInside(100, 195, 140, 200)) << "the last shape reaches the zero line";
}

// With every handle in use the frame's region cannot be made: the bar stays
// empty and the clip in force before (all but the bottom rows) stays.
TEST_P(ShapeStackClip, DrawsNothingAndKeepsTheClipWhenNoRegionCanBeMade)
{
    ResetForBarTest();
    Canvas canvas(300, 300);
    const HRGN earlier = CreateRectRgn(0, 0, 300, 250);
    SelectClipRgn(canvas.dc(), earlier);
    DrawContext.pen = CreatePen(PS_SOLID, 0, 0x00000000);
    DrawContext.brush = CreateSolidBrush(0x000000FF);
    DrawContext.lightBrush = CreateSolidBrush(LighterShade(0x000000FF));
    DrawContext.darkBrush = CreateSolidBrush(DarkerShade(0x000000FF));
    const HPEN oldPen = SelectObject(canvas.dc(), DrawContext.pen);
    const HBRUSH oldBrush = SelectObject(canvas.dc(), DrawContext.brush);

    std::vector<HRGN> filler;
    for (HRGN region = CreateRectRgn(0, 0, 1, 1); region; region = CreateRectRgn(0, 0, 1, 1))
        filler.push_back(region);
    DrawBarStyle(GetParam(), 100, 50, 140, 200);
    for (const HRGN region : filler)
        DeleteObject(region);
    EXPECT_FALSE(canvas.changedInside(0, 0, 299, 299)) << "nothing drawn";

    SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
    Rectangle(canvas.dc(), 0, 0, 300, 300);
    EXPECT_EQ(canvas.at(5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.at(5, 270), kGrey) << "the earlier clip is still in force";

    SelectObject(canvas.dc(), oldBrush);
    SelectObject(canvas.dc(), oldPen);
    SelectClipRgn(canvas.dc(), HRGN{});
    for (const HGDIOBJ object : {HGDIOBJ(DrawContext.pen), HGDIOBJ(DrawContext.brush), HGDIOBJ(DrawContext.lightBrush),
                                 HGDIOBJ(DrawContext.darkBrush), HGDIOBJ(earlier)})
        DeleteObject(object);
}

INSTANTIATE_TEST_SUITE_P(ShapeStacks, ShapeStackClip, testing::Values(4, 5, 6, 8, 9, 10, 11, 13));

}  // namespace
