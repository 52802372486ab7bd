// Drawing whole charts: RenderChart of the largest document and of a typical
// one, as bars and as points (style 0), into a 1920 x 1080 bitmap as the
// PNG export draws it, and into a metafile recording as the WMF export does
// (in memory for the typical document, straight into a file for the largest,
// whose recording is far too big for memory); and the PNG encoding of those
// bitmaps, with the encoder's size beside zlib's for the same picture.

#include "chart/render_chart.h"
#include "document/document.h"
#include "bench/bench_folder.h"
#include "bench/chart_bench_support.h"
#include "data/loader.h"
#include "document/color_schemes.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/png/png_encoder.h"
#include "platform/gdi/qt_bridge.h"
#include "render/draw_context.h"
#include "tests/support/zlib_png_reference.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

const BenchConfigHome& ConfigHome()
{
    static const BenchConfigHome home("vantrel-render-bench");
    return home;
}

struct ChartDocument {
    std::string path;
};

// COLUMNS x ROWS of one-decimal values from -50.0 to 99.9, the values
// bench/compare-gnuplot gives both programs: bars of every height on both
// sides of the zero line, as real charts have.
ChartDocument Generate(const char* name, int columnCount, int rowCount)
{
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> tenths(-500, 999);
    const fs::path path = ConfigHome().path() / name;
    std::ofstream file(path, std::ios::binary);
    std::string line;
    char value[16];
    for (int row = 0; row < rowCount; ++row) {
        line.clear();
        for (int column = 0; column < columnCount; ++column) {
            const int v = tenths(random);
            std::snprintf(value, sizeof value, "%s%s%d.%d", column > 0 ? " " : "", v < 0 ? "-" : "",
                          std::abs(v) / 10, std::abs(v) % 10);
            line += value;
        }
        line += '\n';
        file << line;
    }
    return {path.string()};
}

// 301 columns x 16384 rows: the most the loader takes.
const ChartDocument& LargestDocument()
{
    static const ChartDocument document = Generate("largest.dat", kMaxColumns, kMaxRows);
    return document;
}

// 6 columns x 200 rows.
const ChartDocument& TypicalDocument()
{
    static const ChartDocument document = Generate("typical.dat", 6, 200);
    return document;
}

// 8 columns x 16000 rows: a long series, bars a fraction of a pixel wide.
const ChartDocument& LongDocument()
{
    static const ChartDocument document = Generate("long.dat", 8, 16000);
    return document;
}

// The globals as the program sets them when its window is created.
void StartProgram()
{
    ConfigHome();
    SetPlotRectangle();
    gridOptions = GridOptions{1, 20, 30, 1, 1, 1, 1, 1, 1};
    currentScheme = 0;
    if (LoadColorSchemes(schemeCount, SchemeTable) != 0 || schemeCount == 0)
        throw std::runtime_error("the colour schemes did not load");
    DrawContext.recordingMetafile = 0;
    DrawContext.abortDrawing = 0;
    DrawContext.pollKeyboard = 1;
    Scope = ScopeAll;
}

// Loads the document as the chart kind, style 0 for every column, unless it
// is the document already loaded as that kind.
bool Load(const ChartDocument& document, ChartKind kind)
{
    static std::string loadedPath;
    static ChartKind loadedKind = ChartKind::Point;
    if (loadedPath == document.path && loadedKind == kind && layout.columnCount > 0)
        return true;
    currentKind = kind;
    loadedPath.clear();
    if (LoadDataFile(document.path, layout, columns) != LoadOk)
        return false;
    SetPlotRectangle();
    for (DataColumn& column : columns)
        column.style = 0;
    loadedPath = document.path;
    loadedKind = kind;
    return true;
}

void DrawIntoBitmap(benchmark::State& state, const ChartDocument& (*document)(), ChartKind kind)
{
    if (!Load(document(), kind)) {
        state.SkipWithError("the document did not load");
        return;
    }
    DrawChartIntoBitmap(state);
    state.counters["rows"] = static_cast<double>(layout.rowCount) * layout.columnCount;
}

void RecordInMemory(benchmark::State& state, const ChartDocument& (*document)(), ChartKind kind)
{
    if (!Load(document(), kind)) {
        state.SkipWithError("the document did not load");
        return;
    }
    RecordChartInMemory(state);
}

void RecordIntoFile(benchmark::State& state, const ChartDocument& (*document)(), ChartKind kind)
{
    if (!Load(document(), kind)) {
        state.SkipWithError("the document did not load");
        return;
    }
    const fs::path path = ConfigHome().path() / "chart.wmf";
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        const HMETAFILE metafile = RecordChart(path.c_str());
        if (!metafile) {
            state.SkipWithError("the file recording failed");
            break;
        }
        state.PauseTiming();
        DeleteMetaFile(metafile);
        bytes = fs::file_size(path);
        fs::remove(path);
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// The export's PNG of the chart's bitmap. Counters: the file's bytes, its
// image data, and the image data zlib makes of the same picture (palette,
// Up filter, run-length strategy); the encoder must not be larger.
void EncodePng(benchmark::State& state, const ChartDocument& (*document)(), ChartKind kind)
{
    if (!Load(document(), kind)) {
        state.SkipWithError("the document did not load");
        return;
    }
    QImage image(kClientWidth, kClientHeight, QImage::Format_RGB32);
    const HDC dc = CreateImageDC(&image);
    DrawContext.hdc = dc;
    RenderChart(layout, gridOptions, columns, kClientRect);
    DeleteDC(dc);
    const gdi::png::PixelRows pixels{reinterpret_cast<const uint32_t*>(image.constBits()), image.width(),
                                     image.height(), static_cast<std::size_t>(image.bytesPerLine()) / 4};
    std::string png;
    for (auto _ : state) {
        png = gdi::png::EncodePng(pixels);
        benchmark::DoNotOptimize(png.data());
    }
    const auto zlibBytes = static_cast<double>(
        ZlibRleImageDataBytes(pixels.first, pixels.width, pixels.height, pixels.wordsPerLine));
    state.counters["png_bytes"] = static_cast<double>(png.size());
    state.counters["idat_bytes"] = static_cast<double>(PngImageDataBytes(png));
    state.counters["zlib_rle_idat_bytes"] = zlibBytes;
    state.counters["idat_per_zlib"] = static_cast<double>(PngImageDataBytes(png)) / zlibBytes;
}

BENCHMARK_CAPTURE(DrawIntoBitmap, typical_bars, &TypicalDocument, ChartKind::Bar)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawIntoBitmap, typical_points, &TypicalDocument, ChartKind::Point)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawIntoBitmap, long_bars, &LongDocument, ChartKind::Bar)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RecordInMemory, typical_bars, &TypicalDocument, ChartKind::Bar)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RecordInMemory, typical_points, &TypicalDocument, ChartKind::Point)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawIntoBitmap, largest_bars, &LargestDocument, ChartKind::Bar)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawIntoBitmap, largest_points, &LargestDocument, ChartKind::Point)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RecordIntoFile, largest_bars, &LargestDocument, ChartKind::Bar)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(RecordIntoFile, largest_points, &LargestDocument, ChartKind::Point)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_CAPTURE(EncodePng, typical_bars, &TypicalDocument, ChartKind::Bar)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EncodePng, typical_points, &TypicalDocument, ChartKind::Point)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EncodePng, typical_lines, &TypicalDocument, ChartKind::Line)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EncodePng, long_bars, &LongDocument, ChartKind::Bar)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EncodePng, long_points, &LongDocument, ChartKind::Point)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EncodePng, largest_bars, &LargestDocument, ChartKind::Bar)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EncodePng, largest_points, &LargestDocument, ChartKind::Point)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunChartBenchmarks(argc, argv, StartProgram);
}
