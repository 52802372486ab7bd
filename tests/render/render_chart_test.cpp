// The render driver and the solid fill: what a whole recorded chart holds,
// which columns are left out, and how a key press cuts a drawing short.

#include "chart/render_chart.h"

#include "platform/gdi/gdi_diagnostics.h"
#include "platform/kernel/global_memory.h"
#include "render/fill_rect_color.h"
#include "render/grid_and_axes.h"
#include "tests/render/render_test_support.h"

#include <map>

namespace {

using namespace render_test;

constexpr RECT kClientRect{0, 0, 640, 480};
const std::string kNullPen = "CREATEPENINDIRECT style=5 width=0,0 color=0x00000000";

// Every SELECTOBJECT of a recording that puts back an object selected
// before: a slot selected again later than right after its creation (the
// stock null pen of the fills excepted: it is selected anew each time), or
// an object that the drawing selects and never deletes, as a stock object
// selected back does.
std::vector<std::string> Reselections(const std::string& dump)
{
    std::vector<std::string> found;
    std::map<int, std::string> live;  // slot -> its create record
    int justCreated = -1;
    for (const std::string& line : Lines(dump)) {
        if (StartsWith(line, "CREATE")) {
            int slot = 0;
            while (live.count(slot)) ++slot;
            live[slot] = line;
            justCreated = slot;
            continue;
        }
        if (StartsWith(line, "SELECTOBJECT ")) {
            const int slot = std::stoi(line.substr(13));
            if (slot != justCreated && live[slot] != kNullPen)
                found.push_back(line + " (" + live[slot] + ")");
        } else if (StartsWith(line, "DELETEOBJECT ")) {
            live.erase(std::stoi(line.substr(13)));
        }
        justCreated = -1;
    }
    for (const auto& [slot, create] : live)
        if (create != kNullPen)
            found.push_back("never deleted: " + create);
    return found;
}

// One column's part of a chart of point columns: from the creation of its
// brush (in a series colour) to the next column's.
struct ColumnDrawing {
    COLORREF color;
    int markers;
    int deletions;
    friend bool operator==(const ColumnDrawing&, const ColumnDrawing&) = default;
};

std::ostream& operator<<(std::ostream& out, const ColumnDrawing& drawing)
{
    return out << "{color " << drawing.color << ", " << drawing.markers << " markers, " << drawing.deletions
               << " deletions}";
}

std::vector<ColumnDrawing> ColumnDrawings(const std::string& dump)
{
    std::vector<ColumnDrawing> drawings;
    for (const std::string& line : Lines(dump)) {
        const std::string brush = "CREATEBRUSHINDIRECT style=0 color=";
        if (StartsWith(line, brush)) {
            const auto color = static_cast<COLORREF>(std::stoul(line.substr(brush.size(), 10), nullptr, 16));
            if (color >= kSeriesColorBase && color < kSeriesColorBase + 6)
                drawings.push_back(ColumnDrawing{color, 0, 0});
        } else if (drawings.empty()) {
            continue;
        } else if (StartsWith(line, "ELLIPSE") || StartsWith(line, "RECTANGLE") || StartsWith(line, "POLYGON")) {
            ++drawings.back().markers;
        } else if (StartsWith(line, "DELETEOBJECT")) {
            ++drawings.back().deletions;
        }
    }
    return drawings;
}

ColumnDrawing Column(int c, int markers) { return {kSeriesColorBase + static_cast<COLORREF>(c), markers, 2}; }

class RenderChartTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        SetPlot(layout, 64, 48, 576, 432);
        gridOptions = GridOptions{1, 20, 30, 1, 1, 1, 1, 1, 1};
        DrawContext.recordingMetafile = 1;
        DrawContext.pollKeyboard = 1;
    }

    // A document of `count` point columns of four rows from -2 to 6, each in
    // another style and size.
    void StorePointColumns(int count)
    {
        std::vector<std::vector<float>> values;
        for (int c = 0; c < count; ++c)
            values.push_back({-2, 6, static_cast<float>(c), 1});
        StoreColumns(values);
        SetValueRange(layout, -2, 6);
        for (int c = 0; c < count; ++c) {
            columns[static_cast<size_t>(c)].chartKind = ChartKind::Point;
            columns[static_cast<size_t>(c)].style = static_cast<int16_t>(c % 4);
            columns[static_cast<size_t>(c)].pointSize = static_cast<int16_t>(-(c % 4));
        }
    }

    static std::string DrawChart()
    {
        return Recorded([] { RenderChart(layout, gridOptions, columns, kClientRect); });
    }

    // Both backgrounds and the grid, as the chart draws them before any column.
    static std::string BackgroundsAndGrid()
    {
        return Recorded([] {
            FillRectColor(kClientRect.left, kClientRect.top, kClientRect.right, kClientRect.bottom, kWindowColor);
            FillRectColor(layout.left, layout.top, layout.right, layout.bottom, kPlotColor);
            DrawGridAndAxes(layout, gridOptions);
        });
    }

    static void ExpectNothingLocked()
    {
        for (int c = 0; c < layout.columnCount; ++c)
            EXPECT_EQ(GlobalLockCount(columns[static_cast<size_t>(c)].memHandle), 0) << "column " << c;
    }
};

TEST_F(RenderChartTest, FillTakesItsCornersInAnyOrderAndIncludesThem)
{
    const std::string expected = JoinLines({
        "CREATEBRUSHINDIRECT style=0 color=0x00123456 hatch=0",
        "SELECTOBJECT 0",
        kNullPen,
        "SELECTOBJECT 1",
        "RECTANGLE 5 8 11 21",
        "DELETEOBJECT 0",
    });
    const RECT orders[] = {{5, 8, 10, 20}, {10, 20, 5, 8}, {10, 8, 5, 20}, {5, 20, 10, 8}};
    for (const RECT& r : orders) {
        SCOPED_TRACE(testing::Message() << r.left << " " << r.top << " " << r.right << " " << r.bottom);
        EXPECT_EQ(Recorded([&] { FillRectColor(r.left, r.top, r.right, r.bottom, 0x00123456); }), expected);
    }
}

TEST_F(RenderChartTest, FillSelectsTheBrushAndThenThePenBackOutsideARecording)
{
    DrawContext.recordingMetafile = 0;
    const std::vector<std::string> lines =
        Lines(Recorded([] { FillRectColor(5, 8, 10, 20, 0x00123456); }));
    ASSERT_EQ(lines.size(), 10u);
    ExpectStockBrushThenPenSelectedBack(lines, 5);
    EXPECT_EQ(lines[9], "DELETEOBJECT 0");
}

TEST_F(RenderChartTest, AnEmptyDocumentGetsBackgroundsAndGridOnly)
{
    SetValueRange(layout, -5, 15);  // with a zero line
    const std::string dump = DrawChart();
    EXPECT_EQ(dump, BackgroundsAndGrid());
    const std::vector<std::string> lines = Lines(dump);
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[0], "CREATEBRUSHINDIRECT style=0 color=0x000000A0 hatch=0");
    EXPECT_EQ(lines[4], "RECTANGLE 0 0 641 481");
    EXPECT_EQ(lines[6], "CREATEBRUSHINDIRECT style=0 color=0x0000B000 hatch=0");
    EXPECT_EQ(lines[8], "SELECTOBJECT 1");  // the stock null pen, recorded once
    EXPECT_EQ(lines[9], "RECTANGLE 64 48 577 433");
    EXPECT_EQ(lines[11], "CREATEPENINDIRECT style=0 width=2,2 color=0x00C00000");
    EXPECT_EQ(lines.back(), "DELETEOBJECT 0");
}

TEST_F(RenderChartTest, ARecordedChartSelectsNothingBackAndLeavesNoObject)
{
    StorePointColumns(5);
    const std::size_t objectsBefore = GdiLiveObjectCount();
    const std::string dump = DrawChart();
    EXPECT_EQ(GdiLiveObjectCount(), objectsBefore);
    EXPECT_EQ(ColumnDrawings(dump),
              (std::vector<ColumnDrawing>{Column(0, 4), Column(1, 4), Column(2, 4), Column(3, 4), Column(4, 4)}));
    EXPECT_EQ(Reselections(dump), std::vector<std::string>{});

    // The same chart for a window does select back, and the check sees it.
    DrawContext.recordingMetafile = 0;
    EXPECT_NE(Reselections(DrawChart()), std::vector<std::string>{});
}

TEST_F(RenderChartTest, AColumnThatCannotBeDrawnIsLeftOutAlone)
{
    struct Case {
        const char* name;
        void (*spoil)();  // makes column 1 of 3 undrawable
    };
    const Case cases[] = {
        {"entries instead of values", [] { columns[1].dataType = 1; }},
        {"unknown chart kind", [] { columns[1].chartKind = static_cast<ChartKind>(7); }},
        // Each lock of the document locks its three blocks: the fourth lock
        // is the first of column 1.
        {"lock fails", [] { FailNthGlobalLock(4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StorePointColumns(3);
        c.spoil();
        const std::string dump = DrawChart();
        EXPECT_EQ(ColumnDrawings(dump), (std::vector<ColumnDrawing>{Column(0, 4), Column(2, 4)}));
        EXPECT_TRUE(StartsWith(dump, BackgroundsAndGrid()));
        ExpectNothingLocked();
        SetUp();  // the next case starts afresh
    }
}

// The hook stands for the window's queue: a key press arrives once it has
// been asked `keyAfterPolls` times.
int polls = 0;
int keyAfterPolls = 0;
bool KeyPressAfterSomePolls() { return ++polls > keyAfterPolls; }

TEST_F(RenderChartTest, AKeyPressStopsEveryColumnAtItsNextRow)
{
    struct Case {
        const char* name;
        int16_t pollKeyboard;
        int keyAfterPolls;
        std::vector<int> markers;  // per column of five
        int16_t abortDrawing;
    };
    const Case cases[] = {
        // Columns 0 and 1 take eight polls; column 2 draws two rows.
        {"during the third column", 1, 10, {4, 4, 2, 0, 0}, 1},
        {"before the first row", 1, 0, {0, 0, 0, 0, 0}, 1},
        {"never", 1, 1000, {4, 4, 4, 4, 4}, 0},
        {"while polling is off", 0, 10, {4, 4, 4, 4, 4}, 0},
    };
    SetKeyPressWaiting(KeyPressAfterSomePolls);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StorePointColumns(5);
        DrawContext.pollKeyboard = c.pollKeyboard;
        DrawContext.abortDrawing = 0;
        polls = 0;
        keyAfterPolls = c.keyAfterPolls;

        const std::string dump = DrawChart();
        std::vector<ColumnDrawing> expected;
        for (int column = 0; column < 5; ++column)
            expected.push_back(Column(column, c.markers[static_cast<size_t>(column)]));
        // Cut or empty, every column still creates and deletes its objects.
        EXPECT_EQ(ColumnDrawings(dump), expected);
        EXPECT_TRUE(StartsWith(dump, BackgroundsAndGrid()));
        EXPECT_EQ(DrawContext.abortDrawing, c.abortDrawing);
        if (!c.pollKeyboard) {
            EXPECT_EQ(polls, 0);
        }
        ExpectNothingLocked();
    }
}

}  // namespace
