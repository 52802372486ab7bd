// The value readout's look-up on the largest document the program takes
// (301 columns x 16384 rows) over a full-screen plot: one look per
// iteration, the pointer stepping across the plot, as bars (in the
// overlapping widths too) and as lines. What a pointer's rest costs, against
// the drawing of the same chart in render_bench and line_chart_bench.

#include "bench/chart_bench_support.h"
#include "chart/value_readout.h"
#include "document/column_blocks.h"
#include "document/document.h"
#include "data/loader.h"

#include <benchmark/benchmark.h>

#include <random>
#include <stdexcept>

namespace {

void GenerateDocument()
{
    static bool generated = false;
    if (generated)
        return;
    FreeColumns(layout, columns);
    layout.columnCount = kMaxColumns;
    layout.rowCount = kMaxRows;
    if (AllocateColumns(layout, columns) != 0 || LockColumns(layout, columns) != 0)
        throw std::runtime_error("the column blocks are not available");
    std::mt19937 random(20270104);
    std::uniform_real_distribution<float> noise(-100.0f, 1000.0f);
    for (int c = 0; c < kMaxColumns; ++c)
        for (int r = 0; r < kMaxRows; ++r)
            columns[static_cast<size_t>(c)].values[r] = noise(random);
    UnlockColumns(layout, columns);
    layout.minValue = -100.0f;
    layout.maxValue = 1000.0f;
    layout.valueRange = 1100.0f;
    SetPlotRectangle();
    generated = true;
}

// Every column of this kind and bar width; the pointer steps through the
// plot row by row of pixels.
void LookUp(benchmark::State& state)
{
    GenerateDocument();
    const auto kind = static_cast<ChartKind>(state.range(0));
    for (DataColumn& column : columns) {
        column.chartKind = kind;
        column.barWidthPercent = static_cast<int16_t>(state.range(1));
    }
    int x = layout.left;
    int y = layout.top;
    int found = 0;
    for (auto _ : state) {
        const auto readout = ReadoutOfDocument(layout, columns, x, y);
        found += readout ? 1 : 0;
        benchmark::DoNotOptimize(readout);
        x += 37;
        if (x > layout.right) {
            x = layout.left + (x - layout.right) % 7;
            y = y + 11 > layout.bottom ? layout.top : y + 11;
        }
    }
    state.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}

void Cases(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"kind", "width"});
    benchmark->Args({static_cast<int>(ChartKind::Bar), 100});
    benchmark->Args({static_cast<int>(ChartKind::Bar), 1000});
    benchmark->Args({static_cast<int>(ChartKind::Line), 100});
    benchmark->Args({static_cast<int>(ChartKind::Point), 100});
    benchmark->Unit(benchmark::kMicrosecond);
}

BENCHMARK(LookUp)->Apply(Cases);

}  // namespace

int main(int argc, char** argv)
{
    return RunChartBenchmarks(argc, argv);
}
