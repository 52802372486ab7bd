// Drawing line charts of the largest document the program takes (301 columns
// x 16384 rows), at each line width code, into a 1920 x 1080 bitmap as the
// PNG export draws it and into a metafile recording in memory as the
// clipboard and the WMF export do. The values are generated straight into
// the column blocks, in two shapes: a random walk, as measured series look,
// where many rows merge into the last joined point; and uniform noise, where
// nearly every row draws a tall segment, the most work a line chart makes.
// Into the bitmap, "fast" 0 draws call for call (FastDrawing off), as a
// recording always does.

#include "document/document.h"
#include "bench/chart_bench_support.h"
#include "data/loader.h"
#include "platform/gdi/raster/raster_device.h"
#include "render/fast_drawing.h"

#include <benchmark/benchmark.h>

#include <random>
#include <stdexcept>

namespace {

constexpr int16_t kColumnCount = kMaxColumns;
constexpr int16_t kRowCount = kMaxRows;

enum class Series { Walk = 0, Noise = 1 };

// The document as a load would leave it, every column a line chart; it is
// generated again only when another shape of series is asked for.
void GenerateDocument(Series series)
{
    static int generated = -1;
    if (generated == static_cast<int>(series))
        return;
    FreeColumns(layout, columns);
    layout.columnCount = kColumnCount;
    layout.rowCount = kRowCount;
    if (AllocateColumns(layout, columns) != 0 || LockColumns(layout, columns) != 0)
        throw std::runtime_error("the column blocks are not available");
    std::mt19937 random(20261222);
    std::uniform_real_distribution<float> noise(-100.0f, 1000.0f);
    std::uniform_real_distribution<float> step(-3.0f, 3.0f);
    float minValue = 0;
    float maxValue = 0;
    for (int c = 0; c < kColumnCount; ++c) {
        float walk = 450.0f;
        for (int r = 0; r < kRowCount; ++r) {
            walk += step(random);
            const float v = series == Series::Noise ? noise(random) : walk;
            columns[c].values[r] = v;
            minValue = (c == 0 && r == 0) || v < minValue ? v : minValue;
            maxValue = (c == 0 && r == 0) || v > maxValue ? v : maxValue;
        }
        columns[c].chartKind = ChartKind::Line;
    }
    UnlockColumns(layout, columns);
    layout.minValue = minValue;
    layout.maxValue = maxValue;
    layout.valueRange = maxValue - minValue;
    gridOptions = GridOptions{1, 20, 30, 1, 1, 1, 1, 1, 1};
    SetPlotRectangle();
    generated = static_cast<int>(series);
}

// Every column drawn at this width code in this style, the fast paths on
// or off.
void SetLines(const benchmark::State& state)
{
    FastDrawing.enabled = state.range(3) != 0;
    gdi::StampRepeatedShapes = FastDrawing.enabled;
    GenerateDocument(static_cast<Series>(state.range(2)));
    const auto lineWidth = static_cast<int16_t>(state.range(0));
    const auto style = static_cast<int16_t>(state.range(1));
    for (DataColumn& column : columns) {
        column.lineWidth = lineWidth;
        column.style = style;
    }
}

void DrawIntoBitmap(benchmark::State& state)
{
    SetLines(state);
    DrawChartIntoBitmap(state);
    state.counters["rows"] = static_cast<double>(kRowCount) * kColumnCount;
}

void RecordInMemory(benchmark::State& state)
{
    SetLines(state);
    RecordChartInMemory(state);
}

// Each width code, 0 (Hair Line), -1 (Thin), -2 (Thick), -3 (Very Thick), in
// Simple Line on the walk, and the costlier shapes (arrows, tapers, diamonds)
// at Thick.
void WalkCases(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"width", "style", "noise", "fast"});
    for (int lineWidth : {0, -1, -2, -3})
        benchmark->Args({lineWidth, 0, 0, 1});
    for (int style : {4, 5, 9})
        benchmark->Args({-2, style, 0, 1});
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}

// Hair Line and Thick Simple Line on the walk drawn call for call: what the
// fast path stands in for.
void CallForCallCases(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"width", "style", "noise", "fast"});
    benchmark->Args({0, 0, 0, 0});
    benchmark->Args({-2, 0, 0, 0});
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}

// The noise at Hair Line and Thick, recorded. Into the bitmap it is drawn
// only on the fast path (NoiseIntoBitmapCases): call for call, filling its
// five million tall shapes takes about a minute, too long for the short runs
// that keep the benchmarks alive.
void NoiseCases(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"width", "style", "noise", "fast"});
    benchmark->Args({0, 0, 1, 1});
    benchmark->Args({-2, 0, 1, 1});
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}

// Every width on the noise into the bitmap, on the fast path.
void NoiseIntoBitmapCases(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"width", "style", "noise", "fast"});
    for (int lineWidth : {0, -1, -2, -3})
        benchmark->Args({lineWidth, 0, 1, 1});
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(DrawIntoBitmap)->Apply(WalkCases);
BENCHMARK(DrawIntoBitmap)->Apply(CallForCallCases);
BENCHMARK(DrawIntoBitmap)->Apply(NoiseIntoBitmapCases);
BENCHMARK(RecordInMemory)->Apply(WalkCases);
BENCHMARK(RecordInMemory)->Apply(NoiseCases);

}  // namespace

int main(int argc, char** argv)
{
    return RunChartBenchmarks(argc, argv);
}
