// The window's background around the plot painted without painting the plot
// twice: the same pixels as the two fills made call for call, for plots
// inside, across and outside the window, corners in any order, corners at
// the edge of the 16-bit range, and a clip.

#include <gtest/gtest.h>

#include <QImage>

#include <optional>
#include <string>

#include "render/draw_context.h"
#include "render/fast_drawing.h"
#include "render/fill_rect_color.h"
#include "tests/gdi/canvas.h"
#include "tests/render/render_test_support.h"

namespace {

constexpr int16_t kWidth = 40;
constexpr int16_t kHeight = 30;
constexpr COLORREF kOutsideColor = RGB(10, 200, 30);
constexpr COLORREF kInsideColor = RGB(220, 40, 90);
constexpr COLORREF kEarlierColor = RGB(90, 90, 250);  // what the bitmap held before

struct AroundCase {
    const char* name;
    FillCorners outer;
    FillCorners inner;
    std::optional<RECT> clip;
};

class FillAround : public render_test::RenderTest, public testing::WithParamInterface<AroundCase> {
protected:
    void TearDown() override
    {
        FastDrawing = FastDrawingSettings{};
        RenderTest::TearDown();
    }

    QImage Fill(bool fast)
    {
        const AroundCase& fill = GetParam();
        gdi_test::Canvas canvas(kWidth, kHeight);
        DrawContext.hdc = canvas.dc();
        FastDrawing.enabled = false;
        FillRectColor(0, 0, kWidth, kHeight, kEarlierColor);
        HRGN clip{};
        if (fill.clip) {
            clip = CreateRectRgn(fill.clip->left, fill.clip->top, fill.clip->right, fill.clip->bottom);
            SelectClipRgn(canvas.dc(), clip);
        }
        FastDrawing.enabled = fast;
        FillRectColorAndInside(fill.outer, kOutsideColor, fill.inner, kInsideColor);
        DrawContext.hdc = HDC{};
        if (clip) {
            SelectClipRgn(canvas.dc(), HRGN{});
            DeleteObject(clip);
        }
        return canvas.image();
    }
};

class FillAroundNewBitmap : public render_test::RenderTest {
protected:
    void TearDown() override
    {
        FastDrawing = FastDrawingSettings{};
        RenderTest::TearDown();
    }

    QImage Fill(bool fast, FillCorners outer)
    {
        const HDC dc = CreateCompatibleDC(HDC{});
        const HBITMAP bitmap = CreateCompatibleBitmap(HDC{}, kWidth, kHeight);
        const HBITMAP previous = SelectObject(dc, bitmap);
        DrawContext.hdc = dc;
        FastDrawing.enabled = fast;
        FillRectColorAndInside(outer, kOutsideColor, {6, 5, 33, 22}, kInsideColor);
        DrawContext.hdc = HDC{};
        SelectObject(dc, previous);
        DeleteDC(dc);
        const QImage pixels = GetBitmapImage(bitmap);
        DeleteObject(bitmap);
        return pixels;
    }
};

std::string FirstDifference(const QImage& expected, const QImage& actual)
{
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (expected.pixel(x, y) != actual.pixel(x, y))
                return "first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return "none";
}

TEST_P(FillAround, SetsThePixelsOfBothFillsMadeCallForCall)
{
    const QImage calls = Fill(false);
    const QImage fast = Fill(true);
    EXPECT_EQ(FirstDifference(calls, fast), "none");
}

INSTANTIATE_TEST_SUITE_P(
    Plots, FillAround,
    testing::Values(AroundCase{"Inside", {0, 0, kWidth, kHeight}, {5, 4, 30, 20}, std::nullopt},
                    AroundCase{"CornersReversed", {kWidth, kHeight, 0, 0}, {30, 20, 5, 4}, std::nullopt},
                    AroundCase{"AcrossEveryEdge", {0, 0, kWidth, kHeight}, {-8, -3, 55, 41}, std::nullopt},
                    AroundCase{"AcrossTheLeftAndTop", {2, 2, 35, 25}, {-8, -3, 12, 9}, std::nullopt},
                    AroundCase{"AcrossTheRightAndBottom", {2, 2, 35, 25}, {20, 14, 60, 50}, std::nullopt},
                    AroundCase{"BesideIt", {0, 0, 20, kHeight}, {25, 5, 35, 9}, std::nullopt},
                    AroundCase{"BelowIt", {0, 0, kWidth, 10}, {5, 15, 30, 20}, std::nullopt},
                    AroundCase{"AboveIt", {0, 12, kWidth, kHeight}, {5, 2, 30, 8}, std::nullopt},
                    AroundCase{"OnePixel", {0, 0, kWidth, kHeight}, {7, 7, 7, 7}, std::nullopt},
                    // One past 32767 wraps to -32768: the call's box is then
                    // everything left of or above the other corner.
                    AroundCase{"InnerAtTheEndOfTheRange", {0, 0, kWidth, kHeight}, {10, 8, 32767, 12}, std::nullopt},
                    AroundCase{"OuterAtTheEndOfTheRange", {4, 3, 32767, 32767}, {10, 8, 20, 12}, std::nullopt},
                    AroundCase{"Clipped", {0, 0, kWidth, kHeight}, {5, 4, 30, 20}, RECT{3, 6, 33, 27}}),
    [](const testing::TestParamInfo<AroundCase>& tested) { return std::string(tested.param.name); });

// A new bitmap is black until something is drawn on it. Where the window's
// box covers all of it none of the black may show; where it does not, the
// black stays around it.
TEST_F(FillAroundNewBitmap, SetsThePixelsOfBothFillsMadeCallForCall)
{
    const struct {
        const char* name;
        FillCorners outer;
    } windows[] = {{"the whole bitmap", {0, 0, kWidth - 1, kHeight - 1}}, {"a part of it", {3, 2, 30, 25}}};
    for (const auto& window : windows) {
        SCOPED_TRACE(window.name);
        const QImage calls = Fill(false, window.outer);
        const QImage fast = Fill(true, window.outer);
        EXPECT_EQ(FirstDifference(calls, fast), "none");
    }
}

}  // namespace
