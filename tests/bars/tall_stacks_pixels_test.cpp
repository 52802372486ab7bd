// The stacks and piles of a tall bar are painted last element first into a
// bitmap: the pixels must be those of the same calls played one by one
// from a recording, for every stack style, on a tall narrow bar (dozens of
// elements) and on a bar so wide that its elements come out a pixel high.

#include <gtest/gtest.h>

#include <QImage>

#include <string>

#include "bars/bar_chart.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "render/draw_context.h"
#include "tests/bars/bar_test_support.h"
#include "tests/gdi/canvas.h"

namespace {

struct TallBar {
    const char* name;
    int16_t left, top, right, bottom;
    int16_t canvasWidth, canvasHeight;
};

void PrintTo(const TallBar& bar, std::ostream* out) { *out << bar.name; }

// The style on the bar into dc, with the style recordings' brushes and pen.
void DrawStyle(HDC dc, int16_t style, const TallBar& bar, bool recording)
{
    SelectStyleObjects(dc, recording);
    DrawBarStyle(style, bar.left, bar.top, bar.right, bar.bottom);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(DrawContext.pen);
    DeleteObject(DrawContext.brush);
    DeleteObject(DrawContext.lightBrush);
    DeleteObject(DrawContext.darkBrush);
    DrawContext.recordingMetafile = 0;
}

QImage DrawnStraight(int16_t style, const TallBar& bar)
{
    gdi_test::Canvas canvas(bar.canvasWidth, bar.canvasHeight);
    DrawStyle(canvas.dc(), style, bar, false);
    return canvas.image();
}

QImage PlayedCallByCall(int16_t style, const TallBar& bar)
{
    const HDC recording = CreateMetaFile(nullptr);
    DrawStyle(recording, style, bar, true);
    const HMETAFILE metafile = CloseMetaFile(recording);
    gdi_test::Canvas canvas(bar.canvasWidth, bar.canvasHeight);
    PlayMetaFile(canvas.dc(), metafile);
    DeleteMetaFile(metafile);
    return canvas.image();
}

class TallStacks : public testing::TestWithParam<TallBar> {
protected:
    void SetUp() override { ResetForBarTest(); }
};

TEST_P(TallStacks, SetThePixelsOfTheirCallsOneByOne)
{
    // Every style that stacks or piles its elements.
    for (const int16_t style : {4, 5, 6, 8, 10, 11, 14, 15, 16, 18, 19, 20}) {
        SeedRandom(100);
        const QImage straight = DrawnStraight(style, GetParam());
        SeedRandom(100);
        const QImage played = PlayedCallByCall(style, GetParam());
        EXPECT_TRUE(straight == played) << BarStyleName(style);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bars, TallStacks,
    testing::Values(TallBar{"NarrowAndTall", 20, 10, 29, 400, 60, 420},
                    // Wider than 10922: the element height's 16-bit product
                    // wraps and the blocks come out a pixel high.
                    TallBar{"WideWithPixelHighBlocks", 100, 40, 12100, 120, 12200, 130},
                    TallBar{"Negative", 20, 300, 29, 40, 60, 420}),
    [](const testing::TestParamInfo<TallBar>& tested) { return std::string(tested.param.name); });

}  // namespace
