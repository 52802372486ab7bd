// The grid routine: the exact lines of a window-sized plot, the pen widths
// that follow the plot width, where the zero line lies, and what the
// switches leave out.

#include "render/grid_and_axes.h"

#include "tests/render/render_test_support.h"

#include <optional>

namespace {

using namespace render_test;

std::string Line(int fromX, int fromY, int toX, int toY)
{
    return "MOVETO " + std::to_string(fromX) + " " + std::to_string(fromY) + "\nLINETO " + std::to_string(toX) +
           " " + std::to_string(toY) + "\n";
}

std::string GridPen(int width)
{
    return "CREATEPENINDIRECT style=0 width=" + std::to_string(width) + "," + std::to_string(width) +
           " color=0x00C00000\n";
}

class GridAndAxes : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        // The window of 640 x 480 with its margins, and the start-up options.
        SetPlot(layout, 64, 48, 576, 432);
        SetValueRange(layout, 0, 10);
        gridOptions = GridOptions{1, 20, 30, 1, 1, 1, 1, 1, 1};
        DrawContext.recordingMetafile = 1;
    }

    std::string Draw()
    {
        return Recorded([] { DrawGridAndAxes(layout, gridOptions); });
    }
};

TEST_F(GridAndAxes, DrawsTheWindowGridAlongTheWidenedRectangle)
{
    SetValueRange(layout, -5, 15);
    const PlotLayout before = layout;

    // Widened: (63, 47)-(577, 433), 386 high and 514 wide.
    std::string expected = GridPen(2) + "SELECTOBJECT 0\n" + Line(64, 336, 576, 336) + "DELETEOBJECT 0\n" +
                           GridPen(0) + "SELECTOBJECT 0\n";
    for (int i = 1; i < 20; ++i)
        expected += Line(63, 47 + 386 * i / 20, 577, 47 + 386 * i / 20);
    for (int i = 1; i < 30; ++i)
        expected += Line(63 + 514 * i / 30, 47, 63 + 514 * i / 30, 433);
    expected += Line(63, 47, 63, 434) + Line(577, 47, 577, 434) + Line(63, 47, 578, 47) + Line(63, 433, 578, 433) +
                "DELETEOBJECT 0\n";

    const std::string dump = Draw();
    EXPECT_EQ(dump, expected);
    EXPECT_NE(dump.find(Line(63, 66, 577, 66)), std::string::npos);    // the first horizontal line
    EXPECT_NE(dump.find(Line(63, 413, 577, 413)), std::string::npos);  // the last
    EXPECT_NE(dump.find(Line(80, 47, 80, 433)), std::string::npos);    // the first vertical line

    EXPECT_EQ(layout.left, before.left);
    EXPECT_EQ(layout.top, before.top);
    EXPECT_EQ(layout.right, before.right);
    EXPECT_EQ(layout.bottom, before.bottom);
    EXPECT_EQ(layout.width, before.width);
    EXPECT_EQ(layout.height, before.height);
}

TEST_F(GridAndAxes, PenWidthsFollowThePlotWidth)
{
    struct Case {
        int16_t right;
        int zeroLineWidth;
        int gridWidth;
    };
    // Plots 512, 1199, 1200, 1400 and 2000 units wide.
    for (const Case& c : {Case{576, 2, 0}, Case{1263, 2, 0}, Case{1264, 3, 0}, Case{1464, 3, 1}, Case{2064, 5, 1}}) {
        SCOPED_TRACE(c.right);
        SetPlot(layout, 64, 48, c.right, 432);
        SetValueRange(layout, -1, 1);
        const std::vector<std::string> lines = Lines(Draw());
        ASSERT_GE(lines.size(), 6u);
        EXPECT_EQ(lines[0] + "\n", GridPen(c.zeroLineWidth));
        EXPECT_EQ(lines[5] + "\n", GridPen(c.gridWidth));
    }
}

TEST_F(GridAndAxes, ZeroLineLiesWhereTheRenderersPutZero)
{
    struct Case {
        float minValue;
        float maxValue;
        std::optional<int> y;  // none: no zero line
    };
    const Case cases[] = {
        {-5, 15, 336},    // 432 - 384 * 5 / 20
        {-1, 2, 304},     // 432 - 128: on a grid line of a 3-band grid
        {-10, -2, -48},   // all negative: above the plot, drawn where it falls
        {-3, -3, 432},    // no range: where the renderers put every value, the bottom
        {0, 10, std::nullopt},  // the values reach zero but not below it
        {5, 9, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minValue);
        SetValueRange(layout, c.minValue, c.maxValue);
        const std::string dump = Draw();
        if (!c.y)
            EXPECT_TRUE(StartsWith(dump, GridPen(0))) << dump;
        else
            EXPECT_TRUE(StartsWith(dump, GridPen(2) + "SELECTOBJECT 0\n" + Line(64, *c.y, 576, *c.y))) << dump;
    }
}

TEST_F(GridAndAxes, SwitchesLeaveOutTheirLines)
{
    const std::string axes = Line(63, 47, 63, 434) + Line(577, 47, 577, 434) + Line(63, 47, 578, 47) +
                             Line(63, 433, 578, 433);
    struct Case {
        const char* name;
        GridOptions options;
        std::string lines;  // what is drawn between selecting the pen and deleting it
    };
    const Case cases[] = {
        {"one band each way", {1, 1, 1, 1, 1, 1, 1, 1, 1}, axes},
        {"no bands", {1, 0, 0, 1, 1, 1, 1, 1, 1}, axes},
        {"negative bands", {1, -3, -7, 1, 1, 1, 1, 1, 1}, axes},
        {"two bands, grids off", {1, 2, 2, 1, 1, 1, 1, 0, 0}, axes},
        {"two bands each way", {1, 2, 2, 0, 0, 0, 0, 1, 1}, Line(63, 240, 577, 240) + Line(320, 47, 320, 433)},
        {"left axis only", {1, 1, 1, 1, 0, 0, 0, 1, 1}, Line(63, 47, 63, 434)},
        {"bottom axis only", {1, 1, 1, 0, 0, 0, 1, 1, 1}, Line(63, 433, 578, 433)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gridOptions = c.options;
        EXPECT_EQ(Draw(), GridPen(0) + "SELECTOBJECT 0\n" + c.lines + "DELETEOBJECT 0\n");
    }
}

TEST_F(GridAndAxes, ShowGridOffDrawsNothingAtAll)
{
    SetValueRange(layout, -5, 15);
    gridOptions.showGrid = 0;
    EXPECT_EQ(Draw(), "");
}

TEST_F(GridAndAxes, SelectsThePreviousPenBackOnlyOutsideARecording)
{
    SetValueRange(layout, -5, 15);
    gridOptions = GridOptions{1, 1, 1, 0, 0, 0, 0, 0, 0};
    DrawContext.recordingMetafile = 0;
    // The recording's own first pen is the stock black pen; selecting it back
    // records it as a created object.
    const std::string blackPenBack = "CREATEPENINDIRECT style=0 width=0,0 color=0x00000000\nSELECTOBJECT 1\n";
    EXPECT_EQ(Draw(), GridPen(2) + "SELECTOBJECT 0\n" + Line(64, 336, 576, 336) + blackPenBack + "DELETEOBJECT 0\n" +
                          GridPen(0) + "SELECTOBJECT 0\nSELECTOBJECT 1\nDELETEOBJECT 0\n");
}

}  // namespace
