// Drawing bar charts in the costliest bar styles (Rotating Triangles,
// Stacked Spheres, Random Offset Coins) beside Simple Bars, into a 1920 x
// 1080 bitmap as the PNG export draws it and into a metafile recording in
// memory as the clipboard and the WMF export do.
//
// Two documents: the largest the program takes (301 columns x 16384 rows),
// whose slots are far below 5 units wide, so every style falls back to
// Simple Bars and the figures measure the per-bar cost of the renderer; and
// the document with the most bars that still get their style (6 columns x
// 50 rows: slots of exactly 5 units), the most shapes a style draws per
// bar. Values are generated straight into the column blocks, all positive
// (the options dialog allows styles other than Simple Bars only then).

#include "document/document.h"
#include "bench/chart_bench_support.h"
#include "data/loader.h"

#include <benchmark/benchmark.h>

#include <random>
#include <stdexcept>

namespace {

struct DocumentShape {
    int16_t columnCount;
    int16_t rowCount;
};

constexpr DocumentShape kLargest{kMaxColumns, kMaxRows};
constexpr DocumentShape kNarrowestStyled{6, 50};  // (1536 / 6) / 50 = 5 units a bar

enum BenchStyle : int16_t {
    SimpleBars = 0,
    StackedSpheres = 6,
    RotatingTriangles = 9,
    RandomOffsetCoins = 16,
};

// The document as a load would leave it, every column a bar chart; made
// anew only when the shape changes.
void UseDocument(DocumentShape shape)
{
    static DocumentShape current{0, 0};
    if (current.columnCount == shape.columnCount && current.rowCount == shape.rowCount)
        return;
    FreeColumns(layout, columns);
    layout = PlotLayout{};
    layout.columnCount = shape.columnCount;
    layout.rowCount = shape.rowCount;
    if (AllocateColumns(layout, columns) != 0 || LockColumns(layout, columns) != 0)
        throw std::runtime_error("the column blocks are not available");
    std::mt19937 random(20261222);
    std::uniform_real_distribution<float> value(0.0f, 1000.0f);
    for (int c = 0; c < shape.columnCount; ++c) {
        for (int r = 0; r < shape.rowCount; ++r)
            columns[c].values[r] = value(random);
        columns[c].chartKind = ChartKind::Bar;
        columns[c].barWidthPercent = 100;
    }
    UnlockColumns(layout, columns);
    layout.minValue = 0;
    layout.maxValue = 1000;
    layout.valueRange = 1000;
    gridOptions = GridOptions{1, 20, 30, 1, 1, 1, 1, 1, 1};
    SetPlotRectangle();
    current = shape;
}

void SetStyle(int16_t style)
{
    for (DataColumn& column : columns)
        column.style = style;
}

DocumentShape ShapeOf(const benchmark::State& state)
{
    return state.range(0) == 0 ? kLargest : kNarrowestStyled;
}

void DrawIntoBitmap(benchmark::State& state)
{
    UseDocument(ShapeOf(state));
    SetStyle(static_cast<int16_t>(state.range(1)));
    DrawChartIntoBitmap(state);
    state.counters["bars"] = static_cast<double>(layout.rowCount) * layout.columnCount;
}

void RecordInMemory(benchmark::State& state)
{
    UseDocument(ShapeOf(state));
    SetStyle(static_cast<int16_t>(state.range(1)));
    RecordChartInMemory(state);
    state.counters["bars"] = static_cast<double>(layout.rowCount) * layout.columnCount;
}

// Document 0 is the largest, 1 the narrowest styled one; grouped by document
// so that each is generated once.
void BarCases(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"document", "style"});
    for (int document : {0, 1})
        for (int style : {SimpleBars, RotatingTriangles, StackedSpheres, RandomOffsetCoins})
            benchmark->Args({document, style});
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(DrawIntoBitmap)->Apply(BarCases);
BENCHMARK(RecordInMemory)->Apply(BarCases);

}  // namespace

int main(int argc, char** argv)
{
    return RunChartBenchmarks(argc, argv);
}
