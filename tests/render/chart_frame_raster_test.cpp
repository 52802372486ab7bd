// The pixels of a chart's frame: the plot background fills its rectangle
// with both edges included, and the axes, one unit outside it, meet it with
// no gap and close their corners.

#include "chart/render_chart.h"

#include "tests/gdi/canvas.h"
#include "tests/render/render_test_support.h"

namespace {

using namespace render_test;

using ChartFrame = RenderTest;

TEST_F(ChartFrame, AxesFrameThePlotBackgroundFromOutside)
{
    gdi_test::Canvas canvas(12, 10);
    SchemeTable[0].colors[0] = gdi_test::kOtherColor;  // '+'
    SchemeTable[0].colors[1] = RGB(255, 255, 255);     // '.'
    SchemeTable[0].colors[2] = RGB(0, 0, 0);           // '#'
    SetPlot(layout, 2, 2, 9, 7);
    gridOptions = GridOptions{1, 1, 1, 1, 1, 1, 1, 1, 1};
    DrawContext.hdc = canvas.dc();

    RenderChart(layout, gridOptions, columns, RECT{0, 0, 11, 9});

    EXPECT_EQ(canvas.picture(), gdi_test::Rows({
                                    "++++++++++++",
                                    "+##########+",
                                    "+#........#+",
                                    "+#........#+",
                                    "+#........#+",
                                    "+#........#+",
                                    "+#........#+",
                                    "+#........#+",
                                    "+##########+",
                                    "++++++++++++",
                                }));
}

}  // namespace
