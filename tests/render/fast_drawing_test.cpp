// The fast paths into pixels against the call-for-call drawing they stand
// in for: the same bitmap for every chart kind and style at several sizes,
// widths and clips; the same recording (a recording never takes them); and
// a drawing cut short by a key press is the same prefix the call-for-call
// drawing leaves when it sees the key at the same row.

#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/chart_pictures.h"
#include "bars/bar_chart.h"
#include "bars/bar_slots.h"
#include "chart/render_chart.h"
#include "render/line_bitmap_path.h"
#include "render/line_chart.h"
#include "render/point_chart.h"
#include "platform/gdi/raster/raster_device.h"
#include "render/fast_drawing.h"
#include "tests/gdi/canvas.h"
#include "tests/render/render_test_support.h"

namespace {

using namespace render_test;

constexpr int16_t kCanvasWidth = 320;
constexpr int16_t kCanvasHeight = 200;

// One document and plot. Column c takes percents[c % size] as its bar
// width and sizes[c % size] as its point size or line width.
struct Geometry {
    const char* name;
    int16_t columnCount;
    int16_t rowCount;
    int16_t plotLeft;
    int16_t plotRight;
    std::vector<int16_t> percents;
    std::vector<int16_t> sizes;
    std::optional<RECT> clip;
};

const std::vector<Geometry>& Geometries()
{
    static const std::vector<Geometry> geometries{
        // Slots of 20: every bar style at full size, and narrowed.
        {"wide slots", 3, 5, 10, 310, {100, 60, 250}, {0, -1, -2, -3}, std::nullopt},
        // Slots of 7 and 4: styled bars, and 4-unit bars in a black frame.
        {"slots of 7", 4, 10, 10, 310, {100, 80}, {-3, -2}, std::nullopt},
        {"slots of 4", 7, 9, 10, 310, {100}, {-1}, std::nullopt},
        // Slots of 3 and less, bars over bars: many per pixel column.
        {"slots of 3", 2, 40, 10, 310, {100, 0, -20}, {0, -3}, std::nullopt},
        {"one-unit bars", 5, 300, 10, 310, {100, 400}, {0, -1, -2, -3}, std::nullopt},
        // The plot beyond the bitmap's edges, and a clip.
        {"plot beyond the bitmap", 4, 60, -40, 360, {100, 150}, {-2, 0}, std::nullopt},
        {"clipped", 6, 80, 10, 310, {100}, {-3, 0}, RECT{37, 23, 251, 171}},
        // Drawn right to left: the slots step leftwards along the rows.
        {"right to left", 3, 90, 310, 10, {100, 60}, {-1, 0}, std::nullopt},
    };
    return geometries;
}

// Values from -40 to 90 with exact zeros and repeats, fixed per cell.
float ValueAt(int c, int r)
{
    const uint32_t mixed = static_cast<uint32_t>(c * 7919 + r * 104729) * 2654435761u;
    if (mixed % 17 == 0)
        return 0.0f;
    return static_cast<float>(static_cast<int>(mixed >> 20) % 131 - 40);
}

struct Chart {
    ChartKind kind;
    int16_t style;
};

class FastDrawingTest : public RenderTest {
protected:
    void TearDown() override
    {
        FastDrawing = FastDrawingSettings{};
        gdi::StampRepeatedShapes = true;
        RenderTest::TearDown();
    }

    // Loads the document of `geometry`, charted as `chart` throughout.
    void Load(const Geometry& geometry, const Chart& chart)
    {
        std::vector<std::vector<float>> values(static_cast<size_t>(geometry.columnCount));
        for (int c = 0; c < geometry.columnCount; ++c)
            for (int r = 0; r < geometry.rowCount; ++r)
                values[static_cast<size_t>(c)].push_back(ValueAt(c, r));
        StoreColumns(values);
        for (size_t c = 0; c < values.size(); ++c) {
            DataColumn& column = columns[c];
            column.dataType = 0;
            column.chartKind = chart.kind;
            column.style = chart.style;
            column.barWidthPercent = geometry.percents[c % geometry.percents.size()];
            column.pointSize = column.lineWidth = geometry.sizes[c % geometry.sizes.size()];
        }
        geometry_ = geometry;
    }

    // The whole chart drawn into a fresh bitmap, the fast paths on or off;
    // the layout starts as the load left it every time (drawing lowers a
    // positive minimum).
    QImage Draw(bool fast)
    {
        FastDrawing.enabled = fast;
        gdi::StampRepeatedShapes = fast;
        SetPlot(layout, geometry_.plotLeft, plotTop_, geometry_.plotRight, plotBottom_);
        SetValueRange(layout, -40.0f, 90.0f);
        gridOptions = GridOptions{1, 20, 30, 1, 1, 1, 1, 1, 1};
        gdi_test::Canvas canvas(canvasWidth_, canvasHeight_);
        HRGN clip{};
        if (geometry_.clip) {
            const RECT& box = *geometry_.clip;
            clip = CreateRectRgn(box.left, box.top, box.right, box.bottom);
            SelectClipRgn(canvas.dc(), clip);
        }
        DrawContext.hdc = canvas.dc();
        RenderChart(layout, gridOptions, columns, RECT{0, 0, canvasWidth_, canvasHeight_});
        DrawContext.hdc = HDC{};
        if (clip) {
            SelectClipRgn(canvas.dc(), HRGN{});
            DeleteObject(clip);
        }
        return canvas.image();
    }

    // A tall picture: a few pixel columns, many rows, the plot across them.
    void UseATallCanvas(int16_t width, int16_t height)
    {
        canvasWidth_ = width;
        canvasHeight_ = height;
        plotTop_ = 10;
        plotBottom_ = static_cast<int16_t>(height - 10);
    }

    Geometry geometry_;
    int16_t canvasWidth_ = kCanvasWidth;
    int16_t canvasHeight_ = kCanvasHeight;
    int16_t plotTop_ = 15;
    int16_t plotBottom_ = 185;
};

// Where two images first differ, for the failure message.
std::string FirstDifference(const QImage& expected, const QImage& actual)
{
    if (expected.size() != actual.size())
        return "the sizes differ";
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (expected.pixel(x, y) != actual.pixel(x, y))
                return "first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return "none";
}

std::vector<Chart> EveryStyle()
{
    std::vector<Chart> charts;
    // Every row of the style tables, so that a style added there is guarded too.
    for (int16_t style = 0; style < kPointStyleCount; ++style)
        charts.push_back({ChartKind::Point, style});
    for (int16_t style = 0; style < kLineStyleCount; ++style)
        charts.push_back({ChartKind::Line, style});
    for (int16_t style = 0; style < kBarStyleCount; ++style)
        charts.push_back({ChartKind::Bar, style});
    return charts;
}

std::string ChartName(const testing::TestParamInfo<Chart>& info)
{
    const char* kinds[] = {"Point", "Line", "Bar"};
    return std::string(kinds[static_cast<int>(info.param.kind)]) + "Style" + std::to_string(info.param.style);
}

class EveryStyleIntoPixels : public FastDrawingTest, public testing::WithParamInterface<Chart> {};

TEST_P(EveryStyleIntoPixels, TheFastPathsSetThePixelsTheCallsSet)
{
    for (const Geometry& geometry : Geometries()) {
        SCOPED_TRACE(geometry.name);
        Load(geometry, GetParam());
        const QImage reference = Draw(false);
        // One thread, and bands of pixel columns painted side by side.
        for (const int threads : {1, 3}) {
            FastDrawing.threads = threads;
            const QImage fast = Draw(true);
            EXPECT_TRUE(fast == reference) << threads << " threads: " << FirstDifference(reference, fast);
        }
        ResetProgramState();
        SetUp();
    }
}

INSTANTIATE_TEST_SUITE_P(Charts, EveryStyleIntoPixels, testing::ValuesIn(EveryStyle()), ChartName);

// Markers whose corners leave 16 bits and wrap (values far beyond the
// axis, a plot at the end of the coordinate range) take other forms than
// their neighbours: the fast path must work those out in place.
TEST_F(FastDrawingTest, MarkersThatWrapAreThoseTheCallsDraw)
{
    struct Case {
        const char* name;
        int16_t plotLeft, plotRight;
        float farValue;
    };
    const Case cases[] = {
        {"far above the axis", 10, 310, 1e7f},
        {"far below the axis", 10, 310, -1e7f},
        {"at the right end of the coordinates", 32600, 32767, 50.0f},
    };
    for (const Case& c : cases) {
        for (int16_t style = 0; style < 4; ++style) {
            SCOPED_TRACE(std::string(c.name) + ", style " + std::to_string(style));
            Load(Geometry{c.name, 3, 40, c.plotLeft, c.plotRight, {100}, {0, -2, -3}, std::nullopt},
                 Chart{ChartKind::Point, style});
            ASSERT_EQ(LockColumns(layout, columns), 0);
            for (int r = 0; r < 40; r += 3)
                columns[static_cast<size_t>(r % 3)].values[r] = c.farValue;
            UnlockColumns(layout, columns);
            const QImage reference = Draw(false);
            for (const int threads : {1, 3}) {
                FastDrawing.threads = threads;
                const QImage fast = Draw(true);
                EXPECT_TRUE(fast == reference) << threads << " threads: " << FirstDifference(reference, fast);
            }
            ResetProgramState();
            SetUp();
        }
    }
}

// A recording never takes a fast path: its content is the calls. (The
// first geometry has hair lines beside thick ones, the second none.)
TEST_F(FastDrawingTest, ARecordingHoldsTheSameCallsWithTheFastPathsOn)
{
    for (const auto& [chart, geometry] :
         {std::pair{Chart{ChartKind::Bar, 0}, 1}, std::pair{Chart{ChartKind::Point, 0}, 1},
          std::pair{Chart{ChartKind::Point, 3}, 1}, std::pair{Chart{ChartKind::Line, 0}, 1},
          std::pair{Chart{ChartKind::Line, 0}, 0}, std::pair{Chart{ChartKind::Line, 4}, 0}}) {
        const Geometry& on = Geometries()[static_cast<size_t>(geometry)];
        SCOPED_TRACE(std::to_string(static_cast<int>(chart.kind)) + " on " + on.name);
        Load(on, chart);
        auto record = [this](bool fast) {
            FastDrawing.enabled = fast;
            gdi::StampRepeatedShapes = fast;
            SetPlot(layout, geometry_.plotLeft, 15, geometry_.plotRight, 185);
            SetValueRange(layout, -40.0f, 90.0f);
            const HMETAFILE recording = RecordChartMetafile(RECT{0, 0, kCanvasWidth, kCanvasHeight});
            std::string dump = DescribeMetaFile(recording);
            DeleteMetaFile(recording);
            return dump;
        };
        EXPECT_EQ(record(true), record(false));
        ResetProgramState();
        SetUp();
    }
}

int polls = 0;
int keyAfterPolls = 0;
bool KeyPressAfterSomePolls() { return ++polls > keyAfterPolls; }

// A key seen at the fast drawing's poll `fastPolls + 1` leaves what the
// call-for-call drawing leaves when it sees the key at its poll
// `referencePolls + 1` (it polls once a row, and a Three Dimensional Bar
// once more).
struct CutCase {
    const char* name;
    std::vector<int16_t> styles;  // per column; 10 rows each
    int32_t perBatch;  // bars, markers or line segments, a batch
    int fastPolls;
    int referencePolls;
    ChartKind kind = ChartKind::Bar;
};

class CutFixture : public FastDrawingTest, public testing::WithParamInterface<CutCase> {
protected:
    // The chart drawn call for call with the key seen after
    // cut.referencePolls polls, then through the fast paths on two threads
    // with it seen after cut.fastPolls: the same pixels.
    void ExpectTheSameCut(const CutCase& cut)
    {
        auto batches = [&] {
            FastDrawing.barsPerBatch = FastDrawing.markersPerBatch = FastDrawing.lineSegmentsPerBatch = cut.perBatch;
        };
        batches();
        DrawContext.pollKeyboard = 1;
        SetKeyPressWaiting(KeyPressAfterSomePolls);

        polls = 0;
        keyAfterPolls = cut.referencePolls;
        const QImage reference = Draw(false);
        batches();
        FastDrawing.threads = 2;
        DrawContext.abortDrawing = 0;
        polls = 0;
        keyAfterPolls = cut.fastPolls;
        const QImage fast = Draw(true);
        EXPECT_TRUE(fast == reference) << FirstDifference(reference, fast);
    }
};

class CutDrawing : public CutFixture {};

TEST_P(CutDrawing, IsThePrefixTheCallsLeaveAtTheSameRow)
{
    const CutCase& cut = GetParam();
    // Slots of 300 / columns / 10 rows: 7 units for 4 columns, 5 for 6.
    Geometry geometry{cut.name, static_cast<int16_t>(cut.styles.size()), 10, 10, 310, {100}, {0}, std::nullopt};
    Load(geometry, Chart{cut.kind, 0});
    for (size_t c = 0; c < cut.styles.size(); ++c)
        columns[c].style = cut.styles[c];
    ExpectTheSameCut(cut);
}

INSTANTIATE_TEST_SUITE_P(
    KeyPresses, CutDrawing,
    testing::Values(
        // Plain bars, two columns a batch: whole columns.
        CutCase{"BeforeAnyBar", {0, 0, 0, 0, 0, 0}, 20, 0, 0},
        CutCase{"AfterOneBatch", {0, 0, 0, 0, 0, 0}, 20, 1, 20},
        CutCase{"AfterTwoBatches", {0, 0, 0, 0, 0, 0}, 20, 2, 40},
        CutCase{"NeverSeen", {0, 0, 0, 0, 0, 0}, 20, 3, 60},
        // A styled column between plain ones is drawn and polled as the
        // calls poll it: at each row, and after each block it draws.
        CutCase{"BeforeTheStyledColumn", {0, 0, 1, 0}, 1 << 20, 1, 20},
        CutCase{"AfterABlockInTheStyledColumn", {0, 0, 1, 0}, 1 << 20, 4, 23},
        CutCase{"AtARowOfTheStyledColumn", {0, 0, 1, 0}, 1 << 20, 5, 24},
        CutCase{"AfterTheStyledColumn", {0, 0, 1, 0}, 1 << 20, 21, 40},
        CutCase{"AfterTheLastBatch", {0, 0, 1, 0}, 1 << 20, 22, 50},
        // Point markers of every style, two columns a batch: whole columns.
        CutCase{"PointsBeforeAnyMarker", {0, 1, 2, 3, 0, 1}, 20, 0, 0, ChartKind::Point},
        CutCase{"PointsAfterOneBatch", {0, 1, 2, 3, 0, 1}, 20, 1, 20, ChartKind::Point},
        CutCase{"PointsAfterTwoBatches", {3, 2, 1, 0, 3, 2}, 20, 2, 40, ChartKind::Point},
        CutCase{"PointsNeverCut", {3, 2, 1, 0, 3, 2}, 20, 3, 60, ChartKind::Point}),
    [](const testing::TestParamInfo<CutCase>& cut) { return std::string(cut.param.name); });

// Thick lines: the shapes of a column, joints and quadrilaterals, overwrite
// each other in one colour and the later columns overwrite the earlier.
using Series = std::function<float(int c, int r, int rows)>;

const Series kRandom = [](int c, int r, int) { return ValueAt(c, r); };
const Series kRising = [](int c, int r, int rows) { return -40.0f + 130.0f * static_cast<float>(r) / static_cast<float>(rows) + static_cast<float>(c); };
const Series kFalling = [](int c, int r, int rows) { return kRising(c, rows - 1 - r, rows); };
const Series kFlat = [](int c, int, int) { return static_cast<float>(10 * c - 20); };
const Series kZigzag = [](int c, int r, int) { return (r + c) % 2 == 0 ? -40.0f : 90.0f; };
// The same in a band of values of each column's own, so that no column
// covers another, its last row a step beyond the band, up or down.
const Series kZigzagApart = [](int c, int r, int rows) {
    const int beyond = r == rows - 1 ? 4 : 0;
    return static_cast<float>(40 * c + ((r + c) % 2 == 0 ? -36 - beyond : -10 + beyond));
};
// Level stretches with single spikes: horizontal and upright segments.
const Series kSpikes = [](int c, int r, int) { return r % 9 == 4 ? 85.0f : static_cast<float>(c * 3); };
// Steps of one and two units: rows that merge into the last joined point.
const Series kCrawl = [](int c, int r, int) { return static_cast<float>((r * (c + 1)) % 7) * 0.2f; };

struct LineCase {
    const char* name;
    int16_t columnCount;
    int16_t rowCount;
    int16_t plotLeft;
    int16_t plotRight;
    std::vector<int16_t> widths;  // per column, round
    Series series;
    std::optional<RECT> clip = std::nullopt;
    int bands = 0;
    int32_t segmentsPerBatch = 1 << 20;
    // Per column, round: the line style, or a bar column (-100).
    std::vector<int16_t> styles = {0};
    // A column whose values lie far off the plot, so its shapes wrap round 16 bits.
    int16_t offThePlot = -1;
};

constexpr int16_t kBarColumn = -100;

void PrintTo(const LineCase& lines, std::ostream* out) { *out << lines.name; }

class LinesFixture : public FastDrawingTest {
protected:
    void LoadLines(const LineCase& lines)
    {
        std::vector<std::vector<float>> values(static_cast<size_t>(lines.columnCount));
        for (int c = 0; c < lines.columnCount; ++c)
            for (int r = 0; r < lines.rowCount; ++r)
                values[static_cast<size_t>(c)].push_back(c == lines.offThePlot ? 3e9f * static_cast<float>(r % 3 - 1)
                                                                               : lines.series(c, r, lines.rowCount));
        StoreColumns(values);
        for (size_t c = 0; c < values.size(); ++c) {
            DataColumn& column = columns[c];
            const int16_t style = lines.styles[c % lines.styles.size()];
            column.dataType = 0;
            column.chartKind = style == kBarColumn ? ChartKind::Bar : ChartKind::Line;
            column.style = style == kBarColumn ? 0 : style;
            column.barWidthPercent = 100;
            column.lineWidth = lines.widths[c % lines.widths.size()];
        }
        geometry_ = Geometry{lines.name, lines.columnCount, lines.rowCount, lines.plotLeft, lines.plotRight, {100},
                             {0}, lines.clip};
        FastDrawing.threads = lines.bands;
        FastDrawing.lineSegmentsPerBatch = lines.segmentsPerBatch;
    }
};

class ThickLinesIntoPixels : public LinesFixture, public testing::WithParamInterface<LineCase> {};

TEST_P(ThickLinesIntoPixels, SetThePixelsTheCallsSet)
{
    LoadLines(GetParam());
    const QImage reference = Draw(false);
    FastDrawing.threads = GetParam().bands;
    FastDrawing.lineSegmentsPerBatch = GetParam().segmentsPerBatch;
    const QImage fast = Draw(true);
    EXPECT_TRUE(fast == reference) << FirstDifference(reference, fast);
}

// Every other style over the same lines: arrows, tapers and diamonds made
// of joints and polygons, the arrows and diamonds outlined in black, each
// shape over the ones before it.
TEST_P(ThickLinesIntoPixels, InEveryOtherStyleSetThePixelsTheCallsSet)
{
    for (int16_t style = 1; style < kLineStyleCount; ++style) {
        SCOPED_TRACE(LineStyleName(style));
        LineCase lines = GetParam();
        for (int16_t& each : lines.styles)
            each = each == 0 ? style : each;
        LoadLines(lines);
        const QImage reference = Draw(false);
        FastDrawing.threads = lines.bands;
        FastDrawing.lineSegmentsPerBatch = lines.segmentsPerBatch;
        const QImage fast = Draw(true);
        EXPECT_TRUE(fast == reference) << FirstDifference(reference, fast);
        ResetProgramState();
        SetUp();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ThickLinesIntoPixels,
    testing::Values(
        LineCase{"RandomAtEveryWidth", 8, 60, 10, 310, {-1, -2, -3, 0}, kRandom},
        LineCase{"RandomInSevenBands", 8, 60, 10, 310, {-3, -2}, kRandom, std::nullopt, 7},
        LineCase{"ManyColumnsOverlapping", 24, 40, 10, 310, {-2, -3, -1}, kRandom, std::nullopt, 3},
        LineCase{"RisingInBatchesOfOneColumn", 6, 50, 10, 310, {-3, -1}, kRising, std::nullopt, 2, 1},
        LineCase{"Falling", 5, 50, 10, 310, {-2}, kFalling},
        LineCase{"FlatLevelSegments", 6, 30, 10, 310, {-3, -2, -1}, kFlat, std::nullopt, 4},
        LineCase{"SteepZigzag", 4, 25, 10, 310, {-3, -1}, kZigzag, std::nullopt, 5},
        LineCase{"SpikesUprightAndLevel", 4, 120, 10, 310, {-2, -3}, kSpikes, std::nullopt, 3},
        LineCase{"MergedRows", 4, 200, 10, 310, {-1, -3}, kCrawl, std::nullopt, 2},
        // More rows than pixels across: upright segments, x steps of 0 and 1.
        LineCase{"NarrowPlot", 5, 400, 100, 180, {-3, -2}, kRandom, std::nullopt, 2},
        LineCase{"TwoRows", 4, 2, 10, 310, {-3, -2}, kRandom, std::nullopt, 3},
        LineCase{"ThreeRows", 4, 3, 10, 310, {-3, -1}, kZigzag},
        LineCase{"PlotBeyondTheBitmap", 6, 60, -40, 360, {-3, -2, -1}, kRandom, std::nullopt, 3},
        LineCase{"PlotRightToLeft", 5, 60, 310, 10, {-3, -2}, kRandom, std::nullopt, 3},
        LineCase{"Clipped", 6, 80, 10, 310, {-3, -1}, kRandom, RECT{37, 23, 251, 171}, 4},
        LineCase{"ClippedToAStrip", 6, 80, 10, 310, {-3}, kZigzag, RECT{100, 0, 104, 200}, 2},
        // Other kinds and styles between thick simple lines: drawn with
        // the calls, over the lines before them and under those after.
        LineCase{"BetweenBarsHairLinesAndArrows", 9, 30, 10, 310, {-3, -2, 0}, kRandom, std::nullopt, 3, 1 << 20,
                 {0, kBarColumn, 0, 1, 0, 9}},
        LineCase{"StylesBeyondTheTableAsSimpleLines", 4, 40, 10, 310, {-3, -2}, kRandom, std::nullopt, 2, 1 << 20,
                 {12, -1}},
        LineCase{"AColumnThatLeavesSixteenBits", 5, 40, 10, 310, {-3}, kRandom, std::nullopt, 3, 1 << 20, {0}, 2},
        // Hair lines: one-pixel lines, each column a layer like a thick one.
        // Thousands of rows a column on 300 pixels: each pixel column is
        // crossed hundreds of times, by every column, mostly upright.
        LineCase{"HairLinesOverdrawnManyTimes", 24, 3000, 10, 310, {0}, kRandom, std::nullopt, 4},
        LineCase{"HairLinesOfNearlyLevelSegments", 6, 60, 10, 310, {0}, kRising, std::nullopt, 3},
        // Each point's pixel is the next segment's first; only a line's
        // last point is left out: at the end of a slanting segment, and of
        // upright ones, up or down, on a plot of no width.
        LineCase{"HairLinesEndingApart", 3, 401, 100, 180, {0}, kZigzagApart, std::nullopt, 2},
        LineCase{"HairLinesOnAPlotOfNoWidth", 3, 41, 100, 100, {0}, kZigzagApart, std::nullopt, 2},
        LineCase{"HairLinesInBatchesOfOneColumn", 6, 300, 10, 310, {0, -2}, kZigzag, std::nullopt, 2, 1},
        LineCase{"HairLinesBeyondTheBitmap", 6, 400, -40, 360, {0}, kRandom, std::nullopt, 3},
        LineCase{"HairLinesClippedToAStrip", 6, 400, 10, 310, {0}, kSpikes, RECT{100, 30, 103, 160}, 2},
        LineCase{"HairLinesRightToLeft", 6, 500, 310, 10, {0, -3}, kRandom, std::nullopt, 5},
        // Its values far off the plot: y wraps round 16 bits, and the
        // one-pixel lines join the wrapped points as the calls do.
        LineCase{"AHairLineThatLeavesSixteenBits", 5, 40, 10, 310, {0}, kRandom, std::nullopt, 3, 1 << 20, {0}, 2}),
    [](const testing::TestParamInfo<LineCase>& line) { return std::string(line.param.name); });

// Tall pictures: a few pixel columns of many rows, the plot as narrow as
// them or wider, in every line style at every width.
TEST_F(LinesFixture, TallPicturesInEveryStyleAndWidth)
{
    struct Tall {
        const char* name;
        int16_t width, height, plotLeft, plotRight;
    };
    for (const Tall& tall : {Tall{"two columns", 2, 1500, 0, 2}, Tall{"three columns, a wider plot", 3, 1200, -30, 33},
                             Tall{"drawn right to left", 4, 900, 4, 0}}) {
        for (int16_t style = 0; style < kLineStyleCount; ++style) {
            SCOPED_TRACE(std::string(tall.name) + ", " + LineStyleName(style));
            LineCase lines{tall.name, 4, 300, tall.plotLeft, tall.plotRight, {-1, -2, -3, 0}, kRandom};
            lines.styles = {style};
            lines.bands = 2;
            UseATallCanvas(tall.width, tall.height);
            LoadLines(lines);
            const QImage reference = Draw(false);
            FastDrawing.threads = lines.bands;
            const QImage fast = Draw(true);
            EXPECT_TRUE(fast == reference) << FirstDifference(reference, fast);
            ResetProgramState();
            SetUp();
        }
    }
}

// The lines' fast path is taken where it may be, and only there: the
// comparisons above would pass without it.
TEST_F(FastDrawingTest, LinesGoStraightIntoPixelsAndRecordingsGetTheCalls)
{
    struct Taken {
        const char* name;
        int16_t lineWidth;
        int16_t style;
        bool recording;
        int16_t next;  // after the first column
    };
    for (const Taken& taken : {Taken{"thick simple lines", -2, 0, false, 3}, Taken{"hair lines", 0, 0, false, 3},
                               Taken{"arrows", -2, 1, false, 3}, Taken{"diamonds", -1, 9, false, 3},
                               Taken{"hair lines in another style", 0, 4, false, 3},
                               Taken{"a recording", -2, 0, true, 0}, Taken{"a recording of tapers", -3, 5, true, 0},
                               Taken{"a recording of hair lines", 0, 0, true, 0}}) {
        SCOPED_TRACE(taken.name);
        Load(Geometries()[0], Chart{ChartKind::Line, taken.style});
        for (int c = 0; c < layout.columnCount; ++c)
            columns[static_cast<size_t>(c)].lineWidth = taken.lineWidth;
        SetPlot(layout, 10, 15, 310, 185);
        SetValueRange(layout, -40.0f, 90.0f);
        gdi_test::Canvas canvas(kCanvasWidth, kCanvasHeight);
        DrawContext.hdc = taken.recording ? CreateMetaFile(nullptr) : canvas.dc();
        EXPECT_EQ(DrawLineColumnsIntoPixels(layout, columns, 0), taken.next);
        if (taken.recording)
            DeleteMetaFile(CloseMetaFile(DrawContext.hdc));
        DrawContext.hdc = HDC{};
        ResetProgramState();
        SetUp();
    }
}

// A key seen at a line batch's poll leaves what the calls leave when they
// see it at the first row of the batch's first column (10 rows a column,
// one poll a row), whatever their styles and widths; a simple line whose
// values lie far off the plot (kOffThePlot) is drawn with the calls and
// polls at its rows, after which the rest of its batch is polled for once.
constexpr int16_t kOffThePlot = -50;
// A hair line (in style 0): one-pixel lines; and one far off the plot,
// whose points wrap round 16 bits (it stays in its batch).
constexpr int16_t kHairLine = -51;
constexpr int16_t kHairLineOffThePlot = -52;

class CutLineDrawing : public CutFixture {};

TEST_P(CutLineDrawing, IsThePrefixTheCallsLeaveAtTheSameRow)
{
    const CutCase& cut = GetParam();
    Geometry geometry{cut.name, static_cast<int16_t>(cut.styles.size()), 10, 10, 310, {100}, {-3}, std::nullopt};
    Load(geometry, Chart{ChartKind::Line, 0});
    ASSERT_EQ(LockColumns(layout, columns), 0);
    for (size_t c = 0; c < cut.styles.size(); ++c) {
        const int16_t style = cut.styles[c];
        const bool hair = style == kHairLine || style == kHairLineOffThePlot;
        const bool offThePlot = style == kOffThePlot || style == kHairLineOffThePlot;
        columns[c].style = style < 0 ? 0 : style;
        if (hair)
            columns[c].lineWidth = 0;
        for (int r = 0; r < 10 && offThePlot; ++r)
            columns[c].values[r] = r % 2 == 0 ? 3e9f : ValueAt(static_cast<int>(c), r);
    }
    UnlockColumns(layout, columns);
    ExpectTheSameCut(cut);
}

INSTANTIATE_TEST_SUITE_P(
    KeyPresses, CutLineDrawing,
    testing::Values(
        // Two columns (18 segments) a batch.
        CutCase{"BeforeAnyLine", {0, 0, 0, 0, 0, 0}, 18, 0, 0},
        CutCase{"AfterOneBatch", {0, 0, 0, 0, 0, 0}, 18, 1, 20},
        CutCase{"AfterTwoBatches", {0, 0, 0, 0, 0, 0}, 18, 2, 40},
        CutCase{"NeverSeen", {0, 0, 0, 0, 0, 0}, 18, 3, 60},
        // Every other style batched with them alike.
        CutCase{"OtherStylesAfterOneBatch", {1, 9, 4, 5, 2, 8}, 18, 1, 20},
        CutCase{"OtherStylesAfterTwoBatches", {3, 6, 7, 0, 9, 4}, 18, 2, 40},
        CutCase{"OtherStylesNeverSeen", {3, 6, 7, 0, 9, 4}, 18, 3, 60},
        // Hair lines batched with them alike, also one whose points wrap.
        CutCase{"HairLinesBeforeAnyLine", {kHairLine, 9, kHairLine, kHairLine, 0, kHairLine}, 18, 0, 0},
        CutCase{"HairLinesAfterOneBatch", {kHairLine, 9, kHairLine, kHairLine, 0, kHairLine}, 18, 1, 20},
        CutCase{"HairLinesAfterTwoBatches", {kHairLine, 9, kHairLine, kHairLine, 0, kHairLine}, 18, 2, 40},
        CutCase{"HairLinesNeverSeen", {kHairLine, 9, kHairLine, kHairLine, 0, kHairLine}, 18, 3, 60},
        CutCase{"AfterTheHairLineOffThePlot", {0, kHairLineOffThePlot, kHairLine, 1}, 18, 1, 20},
        CutCase{"NeverSeenAfterTheHairLineOffThePlot", {0, kHairLineOffThePlot, kHairLine, 1}, 18, 2, 40},
        // One batch: two lines, the one off the plot with the calls, then
        // the last after a poll of its own.
        CutCase{"AtARowOfTheLineOffThePlot", {0, 0, kOffThePlot, 0}, 1 << 20, 4, 23},
        CutCase{"AfterTheLineOffThePlot", {0, 0, kOffThePlot, 0}, 1 << 20, 11, 30},
        CutCase{"NeverSeenAfterTheLineOffThePlot", {0, 0, kOffThePlot, 0}, 1 << 20, 12, 40}),
    [](const testing::TestParamInfo<CutCase>& cut) { return std::string(cut.param.name); });

// The stepped slot positions are the bar renderer's quotients, also for a
// plot of negative width.
TEST(SlotPositionsTest, StepUpAndDownThroughTheRenderersQuotients)
{
    struct Plot {
        int16_t width, columnCount, rowCount, column;
    };
    for (const Plot plot : {Plot{1536, 301, 16384, 0}, Plot{1536, 301, 16384, 300}, Plot{500, 2, 5, 1},
                            Plot{7, 3, 11, 2}, Plot{-640, 4, 97, 3}, Plot{32767, 1, 1, 0}}) {
        PlotLayout layout{};
        layout.width = plot.width;
        layout.columnCount = plot.columnCount;
        layout.rowCount = plot.rowCount;
        SlotPositions up(layout, plot.column, 0);
        SlotPositions down(layout, plot.column, plot.rowCount - 1);
        for (int32_t i = 0; i < plot.rowCount; ++i, up.next(), down.previous()) {
            ASSERT_EQ(up.position(), SlotPosition(layout, i, plot.column)) << plot.width << " row " << i;
            ASSERT_EQ(down.position(), SlotPosition(layout, plot.rowCount - 1 - i, plot.column))
                << plot.width << " row " << plot.rowCount - 1 - i;
        }
    }
}

// Bars whose edges would wrap past 16 bits are left to the calls.
TEST(BarsInRangeTest, RefusesColumnsWhoseEdgesLeaveSixteenBits)
{
    PlotLayout layout{};
    layout.left = 100;
    layout.width = 500;
    layout.columnCount = 2;
    layout.rowCount = 5;
    const std::optional<ColumnBars> full = BarsInRange(layout, 100, 1);
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->offset, 0);
    EXPECT_EQ(full->barWidth, 50);
    const std::optional<ColumnBars> narrowed = BarsInRange(layout, 33, 1);  // 16 of 50, margins of 17
    ASSERT_TRUE(narrowed.has_value());
    EXPECT_EQ(narrowed->offset, 17);
    EXPECT_EQ(narrowed->barWidth, 16);
    EXPECT_EQ(BarsInRange(layout, 0, 1)->barWidth, 1);
    layout.left = 32400;  // the last slot ends past 32767
    EXPECT_FALSE(BarsInRange(layout, 100, 1).has_value());
    layout.left = 100;
    layout.width = 5000;  // slots of 500, widened 320 times
    EXPECT_FALSE(BarsInRange(layout, 32000, 1).has_value());
}

}  // namespace
