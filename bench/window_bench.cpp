// The window program on Qt's offscreen platform: start-up up to the first
// painted chart of a typical document (6 x 200, bars), and the repaint after a
// resize at about full-screen size of the largest one (301 x 16384, bars, and
// lines of the heaviest styles) and of the typical one.

#include "document/document.h"
#include "app/main_window.h"
#include "app/window_globals.h"
#include "bench/bench_documents.h"
#include "bench/bench_folder.h"
#include "data/loader.h"
#include "platform/gdi/gdi.h"
#include "platform/user/message_queue.h"
#include "platform/user/qt_user_bridge.h"
#include "platform/user/window.h"
#include "render/draw_context.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void CloseProgram()
{
    ResetWindowLayer();
    FreeColumns(layout, columns);
    DeleteObject(titleBitmap);
    titleBitmap = HBITMAP{};
    mainWindow = HWND{};
}

void HandleWaitingMessages()
{
    MSG message;
    while (PeekMessage(&message, HWND{}, 0, 0, PM_REMOVE))
        if (message.message != WM_QUIT) DispatchMessage(&message);
}

void StartUpToFirstPaint(benchmark::State& state)
{
    const std::vector<std::string> files{TypicalDocument().path};
    for (auto _ : state) {
        StartWindowProgram(HINSTANCE(1), HINSTANCE{}, files);
        ShowWindow(mainWindow, SW_SHOWNORMAL);
        UpdateWindow(mainWindow);  // the first paint, drawn before this returns
        state.PauseTiming();
        CloseProgram();
        state.ResumeTiming();
    }
}

// Every column as a line chart of `style` at Very Thick, as the line dialog sets it.
template <int16_t style>
void VeryThickLines()
{
    for (int c = 0; c < layout.columnCount; ++c) {
        DataColumn& column = columns[static_cast<size_t>(c)];
        column.chartKind = ChartKind::Line;
        column.style = style;
        column.lineWidth = -3;
    }
}

void AsLoaded() {}

void RepaintAfterResize(benchmark::State& state, const BenchDocument& (*document)(), void (*restyle)())
{
    const std::vector<std::string> files{document().path};
    StartWindowProgram(HINSTANCE(1), HINSTANCE{}, files);
    restyle();
    ShowWindow(mainWindow, SW_SHOWNORMAL);
    HandleWaitingMessages();
    // For comparison: the same paints without the key-press poll.
    DrawContext.pollKeyboard = static_cast<int16_t>(state.range(0));
    QWidget* frame = WindowWidget(mainWindow);
    const int barHeight = frame->height() - WindowClientWidget(mainWindow)->height();
    bool larger = false;
    for (auto _ : state) {
        larger = !larger;
        frame->resize(larger ? 1920 : 1900, (larger ? 1080 : 1060) + barHeight);
        HandleWaitingMessages();  // WM_SIZE, then the paint of the whole chart
    }
    CloseProgram();
}

BENCHMARK(StartUpToFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(RepaintAfterResize, largest, &LargestDocument, &AsLoaded)
    ->ArgName("polling")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(RepaintAfterResize, typical, &TypicalDocument, &AsLoaded)
    ->ArgName("polling")->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
// The heaviest line styles: diamonds and connected arrows, outlined in black.
BENCHMARK_CAPTURE(RepaintAfterResize, largest_diamonds_very_thick, &LargestDocument, &VeryThickLines<9>)
    ->ArgName("polling")->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(RepaintAfterResize, largest_connected_arrows_very_thick, &LargestDocument, &VeryThickLines<4>)
    ->ArgName("polling")->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const BenchConfigHome config("vantrel-window-bench");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
