// Peak memory and time of the vector pictures at the largest document (301
// columns x 16384 rows): `vantrel --export` of .svg and .pdf for each chart
// kind (.png and .wmf beside them for comparison), and the clipboard's SVG
// made from the copy's recording when a program asks for it. Each run is a
// child process, whose peak resident size the kernel reports.

#include "app/chart_pictures.h"
#include "app/startup.h"
#include "bench/bench_documents.h"
#include "bench/bench_folder.h"
#include "chart/render_chart.h"
#include "data/loader.h"
#include "document/document.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/qt_bridge.h"
#include "render/draw_context.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct ChildRun {
    bool ok = false;
    double seconds = 0;
    double peakMiB = 0;
};

// Runs work() in a child process: whether it exited 0, how long it took and
// its peak resident size.
template <class Work>
ChildRun InChild(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) ::_exit(work() ? 0 : 1);
    int status = 0;
    struct rusage usage {};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return {};
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return ChildRun{WIFEXITED(status) && WEXITSTATUS(status) == 0, took.count(), usage.ru_maxrss / 1024.0};
}

void Report(benchmark::State& state, const ChildRun& run)
{
    if (!run.ok) state.SkipWithError("the run failed");
    state.SetIterationTime(run.seconds);
    state.counters["peak_MiB"] = run.peakMiB;
}

void ExportLargest(benchmark::State& state, const char* extension, const char* kind)
{
    const BenchFolder folder("vantrel-export-bench");
    const std::string output = (folder.path() / (std::string("chart.") + extension)).string();
    const std::string& input = LargestDocument().path;
    for (auto _ : state) {
        const ChildRun run = InChild([&] {
            ::execl(VANTREL_EXECUTABLE, VANTREL_EXECUTABLE, "--export", output.c_str(), "--kind", kind, input.c_str(),
                    static_cast<char*>(nullptr));
            return false;
        });
        Report(state, run);
        std::error_code ignored;
        state.counters["output_MB"] = static_cast<double>(fs::file_size(output, ignored)) / 1e6;
    }
}

// The copy's metafile of the largest document's first `rows` rows, recorded
// in memory as the window records it (held by the clipboard whatever is
// asked for), then, when `request`, the SVG a clipboard request makes of it.
bool ClipboardCopyOfLargest(int16_t rows, bool request)
{
    int argc = 1;
    char name[] = "vector_export_bench";
    char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);
    SetWindowCreationDefaults();
    SetPlotRectangle(layout, 640, 480);
    if (LoadDataFile(LargestDocument().path, layout, columns) != LoadOk) return false;
    layout.rowCount = std::min(layout.rowCount, rows);
    HMETAFILE metafile = RecordChartMetafile(RECT{0, 0, 640, 480});
    FreeColumns(layout, columns);
    const bool made = metafile && (!request || !RenderMetaFileToSvg(metafile).isEmpty());
    DeleteMetaFile(metafile);
    return made;
}

void ClipboardCopy(benchmark::State& state, int16_t rows, bool request)
{
    LargestDocument();  // written before the child starts
    for (auto _ : state) Report(state, InChild([=] { return ClipboardCopyOfLargest(rows, request); }));
}

}  // namespace

BENCHMARK_CAPTURE(ExportLargest, svg_bars, "svg", "bar")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExportLargest, svg_points, "svg", "point")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExportLargest, svg_lines, "svg", "line")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExportLargest, pdf_bars, "pdf", "bar")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExportLargest, png_bars, "png", "bar")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExportLargest, wmf_bars, "wmf", "bar")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClipboardCopy, 301x4000_recording_only, 4000, false)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClipboardCopy, 301x4000_svg_requested, 4000, true)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClipboardCopy, 301x16384_recording_only, 16384, false)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClipboardCopy, 301x16384_svg_requested, 16384, true)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
