/*
 * Times whole-chart drawing in two ways, into a Qt image through an image DC and into an in-memory
 * metafile. RunChartBenchmarks comes first: it creates the Qt application, has startProgram set
 * the globals the drawing reads, then runs the registered benchmarks. Both loops draw whatever
 * layout and columns hold, so a benchmark fills these, plot rectangle included, before calling
 * them.
 */
#include "bench/chart_bench_support.h"

#include "app/chart_pictures.h"
#include "chart/render_chart.h"
#include "document/document.h"
#include "data/loader.h"
#include "document/color_schemes.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/qt_bridge.h"
#include "render/draw_context.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdlib>

void SetFixedScheme()
{
    ColorScheme& scheme = SchemeTable[0];
    scheme.colors[0] = RGB(0xC0, 0xC0, 0xC0);
    scheme.colors[1] = RGB(0xFF, 0xFF, 0xFF);
    scheme.colors[2] = RGB(0, 0, 0);
    // Slots 3 to 8 run from RGB(0, 255, 128) at k = 0 to RGB(200, 55, 128) at k = 5, so no
    // component leaves 0 to 255.
    for (int k = 0; k < 6; ++k)
        scheme.colors[3 + k] = RGB(40 * k, 255 - 40 * k, 128);
    schemeCount = 1;
    currentScheme = 0;
}

void SetPlotRectangle()
{
    // With 1920 x 1080 the margins are 192 and 108, which leaves a plot of 1536 x 864.
    layout.left = kClientWidth / 10;
    layout.top = kClientHeight / 10;
    layout.right = kClientWidth - kClientWidth / 10;
    layout.bottom = kClientHeight - kClientHeight / 10;
    layout.width = static_cast<int16_t>(layout.right - layout.left);
    layout.height = static_cast<int16_t>(layout.bottom - layout.top);
}

void DrawChartIntoBitmap(benchmark::State& state)
{
    QImage image(kClientWidth, kClientHeight, QImage::Format_RGB32);
    const HDC dc = CreateImageDC(&image);
    for (auto _ : state) {
        DrawContext.hdc = dc;
        RenderChart(layout, gridOptions, columns, kClientRect);
        benchmark::DoNotOptimize(image.constBits());
    }
    DeleteDC(dc);
}

HMETAFILE RecordChart(const char* fileName)
{
    if (!fileName) return RecordChartMetafile(kClientRect);
    // As the export records, into a file of the benchmark's own.
    const HDC recording = CreateMetaFile(fileName);
    if (!recording) return HMETAFILE{};
    SetWindowExt(recording, kClientRect.right, kClientRect.bottom);
    DrawChartAsRecorded(recording, kClientRect);
    return CloseMetaFile(recording);
}

void RecordChartInMemory(benchmark::State& state)
{
    std::size_t bytes = 0;
    for (auto _ : state) {
        const HMETAFILE metafile = RecordChart(nullptr);
        if (!metafile) {
            state.SkipWithError("the recording failed");
            break;
        }
        state.PauseTiming();  // reading the size copies the bytes: not part of the drawing
        bytes = GetMetaFileBytes(metafile).size();
        // Freed in every iteration, still untimed, so that recordings do not pile up over a long
        // run.
        DeleteMetaFile(metafile);
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

int RunChartBenchmarks(int argc, char** argv, void (*startProgram)())
{
    // The raster device paints with Qt; no display is needed.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv);
    startProgram();
    // The program starts with the key-press poll on: the figures include its
    // cost.
    DrawContext.pollKeyboard = 1;
    // Takes the benchmark library's own flags out of argv; whatever is left counts as unrecognized
    // below.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Freed only after the last benchmark, since successive cases may share one generated
    // document.
    FreeColumns(layout, columns);
    return 0;
}
