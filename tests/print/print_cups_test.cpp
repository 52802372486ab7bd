// A real print through CUPS, run only where a queue is set up for it:
// VANTREL_CUPS_TEST_QUEUE names a queue that writes PDF files (a virtual
// PDF printer such as cups-pdf) into VANTREL_CUPS_TEST_OUTPUT_DIR.

#include "print/print_job.h"

#include "app/startup.h"
#include "data/loader.h"
#include "options/color_schemes.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/printer.h"
#include "print/print_page_layout.h"
#include "tests/print/print_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::set<fs::path> PdfFilesIn(const fs::path& folder)
{
    std::set<fs::path> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".pdf")
            files.insert(entry.path());
    return files;
}

bool Near(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 8)
            return false;
    return true;
}

TEST(CupsPrint, TheChartReachesTheQueueWhereTheLayoutSays)
{
    const char* queue = std::getenv("VANTREL_CUPS_TEST_QUEUE");
    const char* outputFolder = std::getenv("VANTREL_CUPS_TEST_OUTPUT_DIR");
    if (!queue || !outputFolder)
        GTEST_SKIP() << "no CUPS queue for tests (VANTREL_CUPS_TEST_QUEUE, VANTREL_CUPS_TEST_OUTPUT_DIR)";
    ResetProgramState();
    TemporaryConfigHome home;
    TemporaryFolder folder;
    home.WriteSettings(std::string("[windows]\ndevice=") + queue + ",CUPS," + queue + "\n", "win.ini");

    HDC printer = CreateDC("CUPS", queue, queue, nullptr);
    ASSERT_TRUE(printer) << "no such queue: " << queue;
    const int16_t horzRes = GetDeviceCaps(printer, HORZRES);
    const int16_t vertRes = GetDeviceCaps(printer, VERTRES);
    const int16_t dotsPerInch = GetDeviceCaps(printer, LOGPIXELSX);
    POINT offset;
    Escape(printer, GETPRINTINGOFFSET, 0, nullptr, &offset);
    DeleteDC(printer);

    currentKind = ChartKind::Bar;
    SetWindowCreationDefaults();
    SetPlotRectangle(layout, 640, 480);
    LoadStartupSettings();
    while (currentScheme + 1 < schemeCount &&
           SchemeTable[currentScheme].colors[0] == SchemeTable[currentScheme].colors[1])
        ++currentScheme;
    ASSERT_EQ(LoadDataFile(folder.Write("chart.dat", "0\n1\n"), layout, columns), LoadOk);
    gridOptions.showGrid = 0;

    const std::set<fs::path> before = PdfFilesIn(outputFolder);
    RecordingAbortDialog abortDialog;
    RecordingMessages messages;
    RunPrintJob(abortDialog, messages);
    ASSERT_TRUE(messages.texts.empty()) << messages.texts.front();

    // The queue writes its file when CUPS gets round to the job.
    fs::path printed;
    for (int attempt = 0; attempt < 600 && printed.empty(); ++attempt) {
        for (const fs::path& file : PdfFilesIn(outputFolder))
            if (!before.count(file))
                printed = file;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_FALSE(printed.empty()) << "the queue wrote no PDF into " << outputFolder;
    std::this_thread::sleep_for(std::chrono::seconds(1));  // let the writer finish the file

    TemporaryFolder scratch;
    const QImage page = RenderPdfPage(printed.string(), scratch);
    ASSERT_FALSE(page.isNull());
    // pdftoppm renders at 300 dpi; the job's page was at dotsPerInch.
    auto onPaper = [&](int x, int y) {
        return ColorAt(page, (offset.x + x) * 300 / dotsPerInch, (offset.y + y) * 300 / dotsPerInch);
    };
    const PrintPageLayout expected = LayOutPrintPage(horzRes, vertRes, 95, std::nullopt);
    const ColorScheme& scheme = SchemeTable[currentScheme];
    EXPECT_TRUE(Near(onPaper(expected.frame.left + 10, expected.frame.top + 10), scheme.colors[0]));
    EXPECT_TRUE(Near(onPaper(expected.plot.left + 10, expected.plot.top + 10), scheme.colors[1]));
    EXPECT_TRUE(Near(onPaper(expected.frame.left - 10, expected.frame.top + 10), 0xFFFFFF));
    ResetProgramState();
}

}  // namespace
