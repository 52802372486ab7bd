// A real print through CUPS, run only where a queue is set up for it:
// VANTREL_CUPS_TEST_QUEUE names a queue that writes PDF files (a virtual
// PDF printer such as cups-pdf) into VANTREL_CUPS_TEST_OUTPUT_DIR.

#include "print/print_job.h"

#include "app/startup.h"
#include "data/loader.h"
#include "document/color_schemes.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/printer.h"
#include "platform/gdi/printer/printer_error.h"
#include "platform/kernel/cups_default_destination.h"
#include "platform/kernel/profile.h"
#include "print/print_page_layout.h"
#include "tests/print/print_test_support.h"
#include "tests/support/layer_state.h"
#include "tests/support/outside_programs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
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

// A PDF file ends with its end-of-file marker, which its writer puts there
// last: until then the file is still being written.
bool PdfComplete(const fs::path& file)
{
    const std::string text = ReadWholeFile(file);
    const size_t marker = text.rfind("%%EOF");
    return marker != std::string::npos && text.size() - marker <= 8;
}

// The PDF the queue writes for the job, once it is complete; empty when none
// is there in time. The queue writes it when CUPS gets round to the job.
fs::path WaitForPrintedPdf(const fs::path& folder, const std::set<fs::path>& before)
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + seconds(45);
    while (steady_clock::now() < deadline) {
        for (const fs::path& file : PdfFilesIn(folder))
            if (!before.count(file) && PdfComplete(file))
                return file;
        std::this_thread::sleep_for(milliseconds(100));
    }
    return {};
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
    ResetPrintingState();
    TemporaryConfigHome home;
    TemporaryFolder folder;
    // Where the queue is the CUPS default destination (CI makes it so), the
    // printer comes from CUPS, as on a machine whose win.ini names none.
    if (CupsDefaultDestination() != queue)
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

    const fs::path printed = WaitForPrintedPdf(outputFolder, before);
    ASSERT_FALSE(printed.empty()) << "the queue wrote no complete PDF into " << outputFolder;

    TemporaryFolder scratch;
    // The page reached the queue as vector drawing: no image in what it printed.
    const std::string images = (scratch.path() / "images.txt").string();
    ASSERT_EQ(RunShell("pdfimages -list " + ShellQuoted(printed.string()) + " >" + ShellQuoted(images)), 0);
    const std::string listing = ReadWholeFile(images);
    EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 2) << "pdfimages lists an image:\n" << listing;

    const QImage page = RenderPdfPage(printed.string(), scratch);
    ASSERT_FALSE(page.isNull());
    // pdftoppm renders at 300 dpi; the job's page was at dotsPerInch.
    auto onPaper = [&](int x, int y) {
        return ColorAt(page, (offset.x + x) * 300 / dotsPerInch, (offset.y + y) * 300 / dotsPerInch);
    };
    auto expectOnPaper = [&](int x, int y, uint32_t color, const char* where) {
        const uint32_t seen = onPaper(x, y);
        EXPECT_TRUE(Near(seen, color)) << where << ": 0x" << std::hex << seen << ", not 0x" << color;
    };
    const PrintPageLayout expected = LayOutPrintPage(horzRes, vertRes, 95, std::nullopt);
    const RECT& frame = expected.frame;
    const uint32_t paper = 0xFFFFFF;
    const ColorScheme& scheme = SchemeTable[currentScheme];
    expectOnPaper(frame.left + 10, frame.top + 10, scheme.colors[0], "the frame's top left corner");
    expectOnPaper(expected.plot.left + 10, expected.plot.top + 10, scheme.colors[1], "the plot's top left corner");
    expectOnPaper(frame.left - 10, frame.top + 10, paper, "left of the frame");
    // The far corner too, so that the chart's size on paper is checked as
    // well as its place.
    expectOnPaper(frame.right - 10, frame.bottom - 10, scheme.colors[0], "the frame's bottom right corner");
    expectOnPaper(frame.right + 10, frame.bottom - 10, paper, "right of the frame");
    expectOnPaper(frame.right - 10, frame.bottom + 10, paper, "below the frame");
    ResetPrintingState();
}

// With the scheduler of scripts/cups-print-test, whose default destination
// is the test queue: the program asks CUPS itself for the default printer
// and for why a queue cannot be used.
TEST(CupsPrint, TheDefaultPrinterAndTheReasonsComeFromCups)
{
    const char* queue = std::getenv("VANTREL_CUPS_TEST_QUEUE");
    if (!queue) GTEST_SKIP() << "no CUPS queue for tests (VANTREL_CUPS_TEST_QUEUE)";
    TemporaryConfigHome home;  // no win.ini
    EXPECT_EQ(CupsDefaultDestination(), queue);
    std::array<char, 80> entry{};
    GetProfileString("windows", "device", "", entry);
    EXPECT_EQ(std::string(entry.data()), std::string(queue) + ",CUPS," + queue);

    EXPECT_EQ(CupsDestinationProblem(queue), "");
    EXPECT_FALSE(CreateDC("CUPS", "Office", "NoSuchVantrelQueue", nullptr));
    EXPECT_EQ(LastPrinterError(), "CUPS queue 'NoSuchVantrelQueue': The printer or class does not exist.");
}

}  // namespace
