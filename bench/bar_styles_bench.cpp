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

#include "app/document.h"
#include "data/loader.h"
#include "options/color_schemes.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/qt_bridge.h"
#include "render/draw_context.h"
#include "render/render_chart.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <cstdlib>
#include <random>
#include <stdexcept>

namespace {

constexpr int16_t kWidth = 1920;
constexpr int16_t kHeight = 1080;
constexpr RECT kClientRect{0, 0, kWidth, kHeight};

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

void SetScheme()
{
    ColorScheme& scheme = SchemeTable[0];
    scheme.colors[0] = RGB(0xC0, 0xC0, 0xC0);
    scheme.colors[1] = RGB(0xFF, 0xFF, 0xFF);
    scheme.colors[2] = RGB(0, 0, 0);
    for (int k = 0; k < 6; ++k)
        scheme.colors[3 + k] = RGB(40 * k, 255 - 40 * k, 128);
    schemeCount = 1;
    currentScheme = 0;
}

// The plot rectangle of the client area: a tenth of each side is margin.
void SetPlotRectangle()
{
    layout.left = kWidth / 10;
    layout.top = kHeight / 10;
    layout.right = kWidth - kWidth / 10;
    layout.bottom = kHeight - kHeight / 10;
    layout.width = static_cast<int16_t>(layout.right - layout.left);
    layout.height = static_cast<int16_t>(layout.bottom - layout.top);
}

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
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    const HDC dc = CreateImageDC(&image);
    for (auto _ : state) {
        DrawContext.hdc = dc;
        RenderChart(layout, gridOptions, columns, kClientRect);
        benchmark::DoNotOptimize(image.constBits());
    }
    DeleteDC(dc);
    state.counters["bars"] = static_cast<double>(layout.rowCount) * layout.columnCount;
}

void RecordInMemory(benchmark::State& state)
{
    UseDocument(ShapeOf(state));
    SetStyle(static_cast<int16_t>(state.range(1)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const HDC dc = CreateMetaFile(nullptr);
        DrawContext.hdc = dc;
        DrawContext.recordingMetafile = 1;
        SetWindowExt(dc, kWidth, kHeight);
        RenderChart(layout, gridOptions, columns, kClientRect);
        DrawContext.recordingMetafile = 0;
        const HMETAFILE metafile = CloseMetaFile(dc);
        state.PauseTiming();  // reading the size copies the bytes: not part of the drawing
        bytes = GetMetaFileBytes(metafile).size();
        DeleteMetaFile(metafile);
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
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
    // The raster device paints with Qt; no display is needed.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv);
    SetScheme();
    DrawContext.pollKeyboard = 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FreeColumns(layout, columns);
    return 0;
}
