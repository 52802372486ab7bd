// The bar renderer: slots, bar widths, the zero line and value mapping, the
// objects of every bar, the narrow-bar rules, the abort, and the shading and
// random generator it shares with the styles.

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "bars/bar_chart.h"
#include "document/color_schemes.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_diagnostics.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/metafile/metafile_dump.h"
#include "render/draw_context.h"
#include "render/poll_for_abort.h"
#include "tests/bars/bar_test_support.h"

namespace {

constexpr COLORREF kPlotBackground = 0x00EEDDCC;
constexpr COLORREF kSeries[6] = {0x00C08040, 0x000000FF, 0x0000FF00, 0x00FF0000, 0x00123456, 0x00654321};

class BarRenderer : public testing::Test {
protected:
    void SetUp() override
    {
        ResetForBarTest();
        SchemeTable[0].colors[1] = kPlotBackground;
        for (int i = 0; i < 6; ++i)
            SchemeTable[0].colors[3 + i] = kSeries[i];
        layout = PlotLayout{};
        layout.left = 0;
        layout.top = 100;
        layout.bottom = 400;
        layout.height = 300;
        layout.minValue = -10;
        layout.valueRange = 40;
        liveObjects_ = GdiLiveObjectCount();
    }
    void TearDown() override
    {
        EXPECT_EQ(GdiLiveObjectCount(), liveObjects_) << "a bar leaked an object";
        SetKeyPressWaiting(nullptr);
    }

    void Place(int16_t left, int16_t width, int16_t columnCount, int16_t rowCount)
    {
        layout.left = left;
        layout.width = width;
        layout.right = static_cast<int16_t>(left + width);
        layout.columnCount = columnCount;
        layout.rowCount = rowCount;
    }

    // Records RenderBarColumn of `values` as column c and returns the raw dump.
    std::string Render(std::vector<float> values, int16_t c, int16_t style = 0, int16_t percent = 100,
                       bool recording = true)
    {
        const HMETAFILE metafile = Record(std::move(values), c, style, percent, recording);
        std::string dump = DescribeMetaFile(metafile);
        DeleteMetaFile(metafile);
        return dump;
    }

    // The same, as records.
    gdi::wmf::RecordList RenderRecords(std::vector<float> values, int16_t c, int16_t style, int16_t percent = 100)
    {
        const HMETAFILE metafile = Record(std::move(values), c, style, percent, true);
        gdi::wmf::RecordList records = RecordsOf(metafile);
        DeleteMetaFile(metafile);
        return records;
    }

    HMETAFILE Record(std::vector<float> values, int16_t c, int16_t style, int16_t percent, bool recording)
    {
        values_ = std::move(values);
        DataColumn column;
        column.chartKind = ChartKind::Bar;
        column.values = values_.data();
        column.style = style;
        column.barWidthPercent = percent;
        const HDC dc = CreateMetaFile(nullptr);
        DrawContext.hdc = dc;
        DrawContext.recordingMetafile = recording ? 1 : 0;
        RenderBarColumn(layout, column, c);
        return CloseMetaFile(dc);
    }

    static std::vector<std::string> Lines(const std::string& dump, const std::string& record)
    {
        std::vector<std::string> found;
        std::istringstream lines(dump);
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with(record))
                found.push_back(line);
        return found;
    }

    std::vector<float> values_;
    std::size_t liveObjects_ = 0;
};

struct SlotCase {
    const char* name;
    int16_t left, width, columnCount, rowCount, column, percent, row;
    int16_t x0, x1;  // the bar as it reaches the style routine
};

class BarSlots : public BarRenderer, public testing::WithParamInterface<SlotCase> {};

TEST_P(BarSlots, PlaceTheBarInItsSlotNarrowedByThePercentage)
{
    const SlotCase& slot = GetParam();
    Place(slot.left, slot.width, slot.columnCount, slot.rowCount);
    const auto bars = Lines(Render(std::vector<float>(static_cast<size_t>(slot.rowCount), 20.0f), slot.column, 0,
                                   slot.percent),
                            "RECTANGLE");
    ASSERT_EQ(bars.size(), static_cast<size_t>(slot.rowCount));
    // Simple Bars: Rectangle(L, T, R + 1, B + 1); 20 maps to y 175, 0 to 325.
    EXPECT_EQ(bars[static_cast<size_t>(slot.row)],
              "RECTANGLE " + std::to_string(slot.x0) + " 175 " + std::to_string(slot.x1 + 1) + " 326");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BarSlots,
    testing::Values(SlotCase{"FullSlot", 50, 500, 2, 5, 1, 100, 3, 400, 450},
                    SlotCase{"EightyPercent", 50, 500, 2, 5, 1, 80, 3, 405, 445},
                    SlotCase{"ThirtyThreePercentOfThirtyOne", 0, 31, 1, 1, 0, 33, 0, 10, 21},
                    SlotCase{"HalfOfThirtyOne", 0, 31, 1, 1, 0, 50, 0, 8, 23},
                    SlotCase{"ZeroPercentIsOneUnitInTheMiddle", 0, 50, 1, 1, 0, 0, 0, 25, 26},
                    SlotCase{"NegativePercentIsOneUnit", 0, 50, 1, 1, 0, -50, 0, 37, 38},
                    // A negative margin: the shift rounds toward minus infinity (-5 >> 1 = -3).
                    SlotCase{"AboveHundredWidensIntoNeighbours", 0, 51, 1, 1, 0, 110, 0, -3, 54},
                    SlotCase{"SlotOfZeroIsOneUnit", 0, 10, 3, 5, 2, 100, 4, 9, 10}),
    [](const testing::TestParamInfo<SlotCase>& tested) { return std::string(tested.param.name); });

TEST_F(BarRenderer, TheLastSlotOfTheLargestDocumentStaysInThePlot)
{
    // (16383 x 301 + 300) x 1000 passes 32 bits; the slot must not wrap.
    Place(0, 1000, 301, 16384);
    const auto bars = Lines(Render(std::vector<float>(16384, 20.0f), 300), "RECTANGLE");
    ASSERT_EQ(bars.size(), 16384u);
    EXPECT_EQ(bars.back(), "RECTANGLE 999 175 1001 326");
    EXPECT_EQ(bars[8192], "RECTANGLE 500 175 502 326");  // (8192 x 301 + 300) x 1000 / 301 / 16384
}

TEST_F(BarRenderer, MapsValuesAgainstTheZeroLine)
{
    Place(0, 100, 1, 4);
    const auto bars = Lines(Render({12.5f, -3.3f, -10.0f, 0.0f}, 0), "RECTANGLE");
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_EQ(bars[0], "RECTANGLE 0 231 26 326");   // baseY 325, 12.5 at 231
    EXPECT_EQ(bars[1], "RECTANGLE 25 349 51 326");  // -3.3 at 349.75, truncated; hangs below the zero line
    EXPECT_EQ(bars[2], "RECTANGLE 50 400 76 326");  // minValue lies on the bottom edge
    EXPECT_EQ(bars[3], "RECTANGLE 75 325 101 326");
}

TEST_F(BarRenderer, LowersAPositiveMinimumForGood)
{
    layout.minValue = 5;
    layout.valueRange = 10;
    Place(0, 100, 1, 1);
    EXPECT_EQ(Lines(Render({15.0f}, 0), "RECTANGLE")[0], "RECTANGLE 0 100 101 401");
    EXPECT_EQ(layout.minValue, 0.0f);
    EXPECT_EQ(layout.valueRange, 15.0f);
    // The next drawing scales against the lowered range again, not further.
    EXPECT_EQ(Lines(Render({7.5f}, 0), "RECTANGLE")[0], "RECTANGLE 0 250 101 401");
    EXPECT_EQ(layout.valueRange, 15.0f);
}

TEST_F(BarRenderer, MakesFiveObjectsPerBarAndSelectsNothingBackWhileRecording)
{
    Place(0, 100, 2, 1);  // column 1: the second half
    EXPECT_EQ(Render({20.0f}, 1),
              "CREATEBRUSHINDIRECT style=0 color=0x000000FF hatch=0\n"
              "SELECTOBJECT 0\n"
              "CREATEPENINDIRECT style=0 width=0,0 color=0x00000000\n"
              "SELECTOBJECT 1\n"
              "RECTANGLE 50 175 101 326\n"
              "DELETEOBJECT 1\n"
              "DELETEOBJECT 0\n");
}

TEST_F(BarRenderer, SelectsThePreviousObjectsBackOnOtherTargets)
{
    Place(0, 100, 2, 1);  // column 1: the second half
    // The context's own white brush and black pen come back after the bar.
    EXPECT_EQ(Render({20.0f}, 1, 0, 100, /*recording=*/false),
              "CREATEBRUSHINDIRECT style=0 color=0x000000FF hatch=0\n"
              "SELECTOBJECT 0\n"
              "CREATEPENINDIRECT style=0 width=0,0 color=0x00000000\n"
              "SELECTOBJECT 1\n"
              "RECTANGLE 50 175 101 326\n"
              "CREATEBRUSHINDIRECT style=0 color=0x00FFFFFF hatch=0\n"
              "SELECTOBJECT 2\n"
              "CREATEPENINDIRECT style=0 width=0,0 color=0x00000000\n"
              "SELECTOBJECT 3\n"
              "DELETEOBJECT 1\n"
              "DELETEOBJECT 0\n");
}

TEST_F(BarRenderer, ShadesTheSeriesColourAndDeletesInOrder)
{
    // Three Dimensional Diamonds select every brush the bar has.
    Place(0, 40, 1, 1);
    const std::string calls = Symbolic(RenderRecords({20.0f}, 6, 13));
    // Column 6 has the colour of column 0.
    EXPECT_NE(calls.find("select brush 0x00FFC080\n"), std::string::npos) << calls;  // lightBrush
    EXPECT_NE(calls.find("select brush 0x00804000\n"), std::string::npos) << calls;  // darkBrush
    EXPECT_TRUE(calls.starts_with("select brush 0x00C08040\nselect pen 0x00000000\n")) << calls;
    EXPECT_TRUE(calls.ends_with("delete pen 0x00000000\n"
                                "delete brush 0x00C08040\n"
                                "delete brush 0x00FFC080\n"
                                "delete brush 0x00804000\n"))
        << calls;
    EXPECT_EQ(calls.find("0x00EEDDCC"), std::string::npos) << "no style paints with the background brush";
}

struct NarrowCase {
    int16_t slotWidth;
    const char* expected;
};

class NarrowBars : public BarRenderer, public testing::WithParamInterface<NarrowCase> {};

TEST_P(NarrowBars, AreSimpleBarsAndLoseTheirDarkOutlineAtThreeUnits)
{
    Place(0, GetParam().slotWidth, 1, 1);
    EXPECT_EQ(Symbolic(RenderRecords({20.0f}, 0, /*Stacked Spheres*/ 6)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Widths, NarrowBars,
                         testing::Values(NarrowCase{4,
                                                    "select brush 0x00C08040\n"
                                                    "select pen 0x00000000\n"
                                                    "RECTANGLE 0 175 5 326\n"
                                                    "delete pen 0x00000000\n"
                                                    "delete brush 0x00C08040\n"},
                                         NarrowCase{3,
                                                    "select brush 0x00C08040\n"
                                                    "select pen 0x00C08040\n"
                                                    "RECTANGLE 0 175 4 326\n"
                                                    "delete pen 0x00C08040\n"
                                                    "delete brush 0x00C08040\n"}));

TEST_F(BarRenderer, AWideBarGetsItsStyle)
{
    // Five units, the narrowest bar a style draws: Stacked Spheres of a
    // value two spheres tall (1 maps to y 317, the zero line is 325).
    Place(0, 5, 1, 1);
    // Each sphere: the dark disc, the face without a pen, the white spot.
    EXPECT_EQ(Symbolic(RenderRecords({1.0f}, 0, /*Stacked Spheres*/ 6)),
              "select brush 0x00C08040\n"
              "select pen 0x00000000\n"
              "clip 0 314 9 326\n"
              "select brush 0x00804000\n"
              "ELLIPSE 0 317 5 322\n"
              "select NULL_PEN\n"
              "select brush 0x00C08040\n"
              "ELLIPSE 1 318 5 322\n"
              "select brush 0x00FFFFFF\n"
              "ELLIPSE 1 317 1 318\n"
              "select pen 0x00000000\n"
              "select brush 0x00C08040\n"
              "select brush 0x00804000\n"
              "ELLIPSE 0 322 5 327\n"
              "select NULL_PEN\n"
              "select brush 0x00C08040\n"
              "ELLIPSE 1 323 5 327\n"
              "select brush 0x00FFFFFF\n"
              "ELLIPSE 1 322 1 323\n"
              "select pen 0x00000000\n"
              "select brush 0x00C08040\n"
              "clip 0 0 32000 32000\n"
              "delete pen 0x00000000\n"
              "delete brush 0x00C08040\n"
              "delete brush 0x00804000\n");
}

// The width tests take the difference in 16 bits: a bar widened past 32767
// units (here from -10000 to 30000) has a negative width, so it is a Simple
// Bar with an outline in its own colour.
TEST_F(BarRenderer, ABarWiderThan32767UnitsIsASimpleBarInItsOwnColour)
{
    Place(0, 20000, 1, 1);
    EXPECT_EQ(Symbolic(RenderRecords({20.0f}, 0, /*Stacked Spheres*/ 6, 200)),
              "select brush 0x00C08040\n"
              "select pen 0x00C08040\n"
              "RECTANGLE -10000 175 30001 326\n"
              "delete pen 0x00C08040\n"
              "delete brush 0x00C08040\n");
}

// A 2000 x 2000 window, one value, Stacked Circles at 2044 percent: the
// circles are 32704 units tall, and y, kept in 16 bits, wraps to negative
// values twice before it reaches the zero line: five circles, the last one
// inside the clip.
TEST_F(BarRenderer, AShapeStackWrapsAsSixteenBitArithmeticDoes)
{
    Place(200, 1600, 1, 1);
    layout.top = 200;
    layout.bottom = 1800;
    layout.height = 1600;
    layout.minValue = 0;
    layout.valueRange = 5;
    EXPECT_EQ(Lines(Render({5.0f}, 0, /*Stacked Circles*/ 4, 2044), "ELLIPSE"),
              (std::vector<std::string>{"ELLIPSE -15352 200 17352 -32632", "ELLIPSE -15352 -32632 17352 72",
                                        "ELLIPSE -15352 72 17352 -32760", "ELLIPSE -15352 -32760 17352 -56",
                                        "ELLIPSE -15352 -56 17352 32648"}));
}

int pollsBeforeKey = 0;

TEST_F(BarRenderer, AKeyPressStopsTheColumnAndEveryLaterOne)
{
    Place(0, 100, 2, 5);
    DrawContext.pollKeyboard = 1;
    pollsBeforeKey = 3;
    SetKeyPressWaiting([] { return --pollsBeforeKey < 0; });
    EXPECT_EQ(Lines(Render({1, 2, 3, 4, 5}, 0), "RECTANGLE").size(), 3u);
    EXPECT_EQ(DrawContext.abortDrawing, 1);
    EXPECT_EQ(Render({1, 2, 3, 4, 5}, 1), "");
}

TEST_F(BarRenderer, RandomOffsetsRepeatAtEveryDrawing)
{
    Place(0, 200, 2, 3);
    layout.minValue = -1;
    layout.valueRange = 101;
    for (int16_t style : {16, 20}) {
        const std::string first = Render({100, 60, 80}, 1, style);
        NextRandom();  // whatever ran in between
        EXPECT_EQ(Render({100, 60, 80}, 1, style), first) << "style " << style;
    }
}

// Shading and the generator.

struct ShadeCase {
    COLORREF color, lighter, darker;
};

class Shades : public testing::TestWithParam<ShadeCase> {};

TEST_P(Shades, MoveEachChannelBy64WithinItsRange)
{
    EXPECT_EQ(LighterShade(GetParam().color), GetParam().lighter);
    EXPECT_EQ(DarkerShade(GetParam().color), GetParam().darker);
}

INSTANTIATE_TEST_SUITE_P(Colors, Shades,
                         testing::Values(ShadeCase{0x00C08040, 0x00FFC080, 0x00804000},
                                         // 0xBF + 64 and 0xC0 both reach 0xFF; 0x40 and 0x3F both reach 0.
                                         ShadeCase{0x00BFC03F, 0x00FFFF7F, 0x007F8000},
                                         ShadeCase{0x00000000, 0x00404040, 0x00000000},
                                         // The top byte never comes through.
                                         ShadeCase{0xFFFFFFFF, 0x00FFFFFF, 0x00BFBFBF}));

TEST(RandomGenerator, StartsFromOneAndRepeatsAfterSeeding)
{
    ResetForBarTest();
    EXPECT_EQ(NextRandom(), 41);
    EXPECT_EQ(NextRandom(), 18467);
    EXPECT_EQ(NextRandom(), 6334);
    SeedRandom(100);
    for (int16_t expected : {365, 1216, 5415, 16704, 24504})
        EXPECT_EQ(NextRandom(), expected);
    SeedRandom(65535);  // the seed is 16 bits; its upper half of the state is 0
    const int16_t first = NextRandom();
    SeedRandom(65535);
    EXPECT_EQ(NextRandom(), first);
    ResetForBarTest();
    EXPECT_EQ(NextRandom(), 41) << "the test reset puts the generator back to its start";
}

}  // namespace
