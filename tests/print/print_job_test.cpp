// The print job on the PDF driver: what it shows, what the page holds, and
// that the window's layout and the printing flag come back whatever happens.

#include "print/print_job.h"

#include "app/startup.h"
#include "chart/render_chart.h"
#include "data/loader.h"
#include "document/color_schemes.h"
#include "print/print_messages.h"
#include "print/print_page_layout.h"
#include "print/printer_setup.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/qt_bridge.h"
#include "render/draw_context.h"
#include "render/poll_for_abort.h"
#include "tests/print/print_test_support.h"
#include "tests/support/layer_state.h"
#include "tests/support/outside_programs.h"
#include "tests/support/picture_agreement.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Prints a small chart with RunPrintJob into a temporary PDF file and checks the rendered page,
// the messages, the progress texts and the files left behind. The fixture prepares the printer
// entry, the document and a copy of the window's layout; the job puts the page's layout into the
// shared layout variable while it runs, so most tests end by comparing it with that copy. Expected
// positions come from LayOutPrintPage, called with the A4 size in dots at 300 dpi.
constexpr int16_t kA4Width = 2480;
constexpr int16_t kA4Height = 3508;

class PrintJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first: everything below builds on the reset state, and a reset later would undo
        // it.
        ResetPrintingState();
        ::setenv("PAPERSIZE", "a4", 1);
        UsePrinter("PDF file,PDF," + output);
        currentKind = ChartKind::Bar;
        SetWindowCreationDefaults();
        SetPlotRectangle(layout, 640, 480);
        LoadStartupSettings();
        // One column: a bar of 0 and a bar of 1, no grid.
        ASSERT_EQ(LoadDataFile(folder.Write("chart.dat", "0\n1\n"), layout, columns), LoadOk);
        // Set after the start-up settings are loaded, so that loading them cannot turn the grid on
        // again.
        gridOptions.showGrid = 0;
        // Copied last, when defaults, plot rectangle and data file have all had their effect on
        // the layout.
        windowLayout = layout;
    }
    void TearDown() override
    {
        ::unsetenv("PAPERSIZE");
        ResetPrintingState();
    }

    // Replaces win.ini, so a test can call it again after SetUp and the next job uses the new
    // entry.
    void UsePrinter(const std::string& entry) { home.WriteSettings("[windows]\ndevice=" + entry + "\n", "win.ini"); }

    // Covers the rectangle, the size and the printing flag, which have to come back after success,
    // failure and cancellation alike.
    void ExpectWindowLayoutBack()
    {
        EXPECT_EQ(layout.left, windowLayout.left);
        EXPECT_EQ(layout.top, windowLayout.top);
        EXPECT_EQ(layout.right, windowLayout.right);
        EXPECT_EQ(layout.bottom, windowLayout.bottom);
        EXPECT_EQ(layout.width, windowLayout.width);
        EXPECT_EQ(layout.height, windowLayout.height);
        EXPECT_EQ(printing, 0);
    }

    NoSystemPrinters noPrinters;
    TemporaryConfigHome home;
    TemporaryFolder folder;
    // Needs folder to exist already, so it must stay declared below it.
    std::string output = (folder.path() / "chart.pdf").string();
    PlotLayout windowLayout;
    RecordingAbortDialog abortDialog;
    RecordingMessages messages;
};

TEST_F(PrintJobTest, ThePageHoldsTheChartWhereTheLayoutSays)
{
    // A scheme whose window and plot backgrounds differ.
    while (currentScheme + 1 < schemeCount &&
           SchemeTable[currentScheme].colors[0] == SchemeTable[currentScheme].colors[1])
        ++currentScheme;
    // Bound after the search, as it refers to the scheme the job will print with.
    const ColorScheme& scheme = SchemeTable[currentScheme];
    RunPrintJob(abortDialog, messages);
    EXPECT_TRUE(messages.texts.empty());
    ExpectWindowLayoutBack();
    ASSERT_TRUE(fs::exists(output));

    TemporaryFolder scratch;
    const QImage page = RenderPdfPage(output, scratch);
    ASSERT_FALSE(page.isNull()) << "pdftoppm could not read the PDF";
    // pdftoppm rounds A4's 841.89 points up to a whole pixel row.
    ASSERT_EQ(page.width(), kA4Width);
    // Only a lower bound, because of the rounding just described; the extra row does not shift
    // positions counted from the top.
    ASSERT_GE(page.height(), kA4Height);

    // The scale of 95 is what the job uses when a test leaves printScalePercent alone.
    const PrintPageLayout expected = LayOutPrintPage(kA4Width, kA4Height, 95, std::nullopt);
    const RECT& frame = expected.frame;
    const RECT& plot = expected.plot;
    const uint32_t paper = 0xFFFFFF;
    const uint32_t windowBackground = scheme.colors[0];
    const uint32_t plotBackground = scheme.colors[1];
    // The search above stops at the last scheme even if none fits; with equal colours the checks
    // below could not tell the frame from the plot.
    ASSERT_NE(windowBackground, plotBackground);

    EXPECT_EQ(ColorAt(page, frame.left - 3, frame.top + 3), paper);
    // The right edge of a RECT lies just outside it, so right + 2 is the third pixel beyond the
    // frame.
    EXPECT_EQ(ColorAt(page, frame.right + 2, frame.bottom - 3), paper);
    // The frame's top margin, across every band boundary: no seam anywhere.
    for (int x = frame.left + 3; x < frame.right - 3; x += 7)
        ASSERT_EQ(ColorAt(page, x, frame.top + 3), windowBackground) << "x " << x;
    // The far corner confirms the size of the chart, which the left and top edges alone would not.
    EXPECT_EQ(ColorAt(page, frame.right - 4, frame.bottom - 4), windowBackground);
    // Above the bar of 0, in the left half of the plot.
    for (int x = plot.left + 3; x < plot.left + (plot.right - plot.left) / 3; x += 5)
        ASSERT_EQ(ColorAt(page, x, plot.top + 5), plotBackground) << "x " << x;
}

// The page as the raster device draws it: the chart at the page layout in a
// bitmap of the printable area on white paper.
QImage RasterPage(const PrintPageLayout& page)
{
    HDC memory = CreateCompatibleDC(HDC{});
    HBITMAP bitmap = CreateCompatibleBitmap(HDC{}, kA4Width, kA4Height);
    // The DC's own bitmap is kept, since it has to be selected again before the new one can be
    // deleted.
    HBITMAP previous = SelectObject(memory, bitmap);
    SelectObject(memory, GetStockObject(WHITE_BRUSH));
    SelectObject(memory, GetStockObject(NULL_PEN));
    // Rectangle leaves out its right and bottom edges, and with a null pen it fills one pixel less
    // again; the extra 1 makes the white reach the last column and row.
    Rectangle(memory, 0, 0, kA4Width + 1, kA4Height + 1);
    // RenderChart is given the shared layout, so the window's values are saved here and put back
    // after drawing.
    const PlotLayout window = layout;
    layout.left = page.plot.left;
    layout.top = page.plot.top;
    layout.right = page.plot.right;
    layout.bottom = page.plot.bottom;
    // Width and height are stored beside the edges and have to be set to match them; the
    // subtraction yields an int, hence the cast.
    layout.width = static_cast<int16_t>(layout.right - layout.left);
    layout.height = static_cast<int16_t>(layout.bottom - layout.top);
    DrawContext.hdc = memory;
    RenderChart(layout, gridOptions, columns, page.frame);
    layout = window;
    // GDI does not delete a bitmap that is selected into a DC, so it is taken out first.
    SelectObject(memory, previous);
    DeleteDC(memory);
    // The picture is fetched while the bitmap still exists; the handle is gone after the next
    // line.
    QImage image = GetBitmapImage(bitmap);
    DeleteObject(bitmap);
    return image;
}

TEST_F(PrintJobTest, ThePageIsVectorDrawingThatCoversWhatTheBitmapDoes)
{
    // Checked before anything is printed, so a machine without the tools skips the test instead of
    // failing halfway.
    if (!ProgramInstalled("qpdf") || !ProgramInstalled("pdfimages") || !ProgramInstalled("pdftoppm"))
        GTEST_SKIP() << "qpdf, pdfimages or pdftoppm is not installed (Debian packages qpdf, poppler-utils)";
    // Stacked Diamonds: shapes clipped to their bars, slanted edges, drawn
    // across many bands.
    FreeColumns(layout, columns);
    ASSERT_EQ(LoadDataFile(folder.Write("bars.dat", "40 80\n90 30\n55 120\n"), layout, columns), LoadOk);
    for (int c = 0; c < layout.columnCount; ++c) columns[static_cast<size_t>(c)].style = 11;
    gridOptions.showGrid = 1;
    constexpr int16_t kSmallScale = 20;
    printScalePercent = kSmallScale;
    RunPrintJob(abortDialog, messages);
    ASSERT_TRUE(messages.texts.empty()) << messages.texts.front();

    // Checks the structure of the file with a second program, apart from how it looks when
    // rendered.
    EXPECT_EQ(RunShell("qpdf --check " + ShellQuoted(output) + " >/dev/null"), 0);
    TemporaryFolder scratch;
    const std::string listing = (scratch.path() / "images.txt").string();
    ASSERT_EQ(RunShell("pdfimages -list " + ShellQuoted(output) + " >" + ShellQuoted(listing)), 0);
    const std::string images = ReadWholeFile(listing);
    // pdfimages prints two heading lines even when it finds nothing, so two line ends mean that
    // the page holds no image.
    EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2) << "pdfimages lists an image:\n" << images;

    // The frame drawn by pdftoppm at five times the page's 300 dpi, without
    // smoothing, and read at the centres of the page's pixels (see
    // SampledAtPixelCentres): a small chart keeps that picture small.
    constexpr int kSamples = 5;
    const PrintPageLayout page = LayOutPrintPage(kA4Width, kA4Height, kSmallScale, std::nullopt);
    // QRect takes its bottom right corner as part of the rectangle while RECT does not, hence the
    // - 1: edges 10 and 20 become pixels 10 to 19, a width of 10.
    const QRect frame(QPoint(page.frame.left, page.frame.top), QPoint(page.frame.right - 1, page.frame.bottom - 1));
    const std::string prefix = (scratch.path() / "page").string();
    // The crop is given in pixels of the enlarged picture, so every coordinate is multiplied by
    // kSamples, as is the resolution: 300 * 5 = 1500 dpi.
    ASSERT_EQ(RunShell("pdftoppm -r " + std::to_string(300 * kSamples) + " -aa no -aaVector no -singlefile -png" +
                       " -x " + std::to_string(frame.left() * kSamples) + " -y " + std::to_string(frame.top() * kSamples) +
                       " -W " + std::to_string(frame.width() * kSamples) + " -H " +
                       std::to_string(frame.height() * kSamples) + " " + ShellQuoted(output) + " " + ShellQuoted(prefix)),
              0);
    const QImage printed = SampledAtPixelCentres(QImage(QString::fromStdString(prefix + ".png")), kSamples);
    // Cut to the frame so that both pictures start at the same pixel and have the same size.
    const QImage drawn = RasterPage(page).copy(frame);
    const long unmatched = PixelsWithoutSameColourNearby(drawn, printed, drawn.rect());
    // Half a percent of the frame may differ, since the two renderers do not place every slanted
    // edge alike.
    EXPECT_LE(unmatched, frame.width() * frame.height() / 200) << unmatched << " pixels differ";
}

// The PDF page is one band: the progress goes from nothing to a hundred.
TEST_F(PrintJobTest, ProgressOfTheOneBandOfAPdfPage)
{
    RunPrintJob(abortDialog, messages);
    EXPECT_EQ(abortDialog.shown, 1);
    EXPECT_EQ(abortDialog.closed, 1);
    EXPECT_EQ(abortDialog.progress, std::vector<std::string>{"100% complete"});
}

TEST_F(PrintJobTest, PrintingIsSetAndThePageLayoutUsedOnlyWhileTheJobRuns)
{
    // Looks at the shared state from inside the job: isCancelled is called while the job runs, so
    // what it sees is what drawing uses at that time.
    struct Observer final : AbortDialogPresenter {
        void show() override {}
        void setProgressText(std::string_view) override {}
        bool isCancelled() override
        {
            // Each poll overwrites the last, so the values of the final poll are the ones checked.
            printingSeen = printing;
            leftSeen = layout.left;
            return false;
        }
        void close() override {}
        // Starts at 0, so the test also fails if the job never polls.
        int16_t printingSeen = 0;
        int16_t leftSeen = 0;
    } observer;
    RunPrintJob(observer, messages);
    EXPECT_EQ(observer.printingSeen, 1);
    EXPECT_EQ(observer.leftSeen, LayOutPrintPage(kA4Width, kA4Height, 95, std::nullopt).plot.left);
    ExpectWindowLayoutBack();
}

TEST_F(PrintJobTest, NotCentredTheChartStartsAtThePrintingOffset)
{
    printCentered = 0;
    RunPrintJob(abortDialog, messages);
    // Put back at once, before an assertion can leave the test.
    printCentered = 1;
    TemporaryFolder scratch;
    const QImage page = RenderPdfPage(output, scratch);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(ColorAt(page, 3, 3), SchemeTable[0].colors[0]) << "the PDF page's printing offset is 0, 0";
    // Without centring, the space left by a scale below 100 percent lies at the right and the
    // bottom, so this point near the far corner must be bare paper.
    EXPECT_EQ(ColorAt(page, kA4Width - 60, kA4Height - 80), 0xFFFFFFu);
}

TEST_F(PrintJobTest, CancelStopsTheJobWithoutPrinting)
{
    abortDialog.cancelAfterPolls = 2;  // before the page's one band is done
    RunPrintJob(abortDialog, messages);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "Print cancelled.\n");
    EXPECT_EQ(messages.icons[0], MessageIcon::Information);
    EXPECT_EQ(printCancelled, 1);
    EXPECT_EQ(abortDialog.closed, 1);
    EXPECT_FALSE(fs::exists(output)) << "ABORTDOC, never ENDDOC";
    ExpectWindowLayoutBack();

    // The next job starts uncancelled.
    abortDialog = RecordingAbortDialog{};
    messages = RecordingMessages{};
    RunPrintJob(abortDialog, messages);
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_TRUE(fs::exists(output));
}

// A key pressed in the main window while a page prints (the drawing asks
// for key presses as a repaint does) never cuts the page: it equals the
// page printed with no key pressed. Only the abort dialog stops a job.
TEST_F(PrintJobTest, AKeyPressNeverCutsThePrintedPage)
{
    currentKind = ChartKind::Line;
    std::string rows;
    for (int r = 0; r < 300; ++r)
        rows += std::to_string(r % 17) + " " + std::to_string((r * 7) % 23) + "\n";
    ASSERT_EQ(LoadDataFile(folder.Write("lines.dat", rows), layout, columns), LoadOk);
    DrawContext.pollKeyboard = 1;
    RunPrintJob(abortDialog, messages);
    TemporaryFolder scratch;
    const QImage uncut = RenderPdfPage(output, scratch);
    ASSERT_FALSE(uncut.isNull()) << "pdftoppm could not read the PDF";

    SetKeyPressWaiting([] { return true; });
    abortDialog = RecordingAbortDialog{};
    RunPrintJob(abortDialog, messages);
    SetKeyPressWaiting(nullptr);
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(DrawContext.pollKeyboard, 1) << "the window's drawing asks for keys again";
    EXPECT_EQ(RenderPdfPage(output, scratch), uncut) << "the key press cut the page";
}

TEST_F(PrintJobTest, AFailingBandShowsPrintFailed)
{
    // The printer can be set up from this entry, but its file cannot be created, so the failure
    // comes only once the job is under way.
    UsePrinter("PDF file,PDF," + (folder.path() / "no such folder" / "chart.pdf").string());
    RunPrintJob(abortDialog, messages);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], std::string(kPrintFailed));
    // The dialog has to be closed on the failing path as well as on the normal one.
    EXPECT_EQ(abortDialog.closed, 1);
    ExpectWindowLayoutBack();
}

// The page is spooled to a temporary file at the last band and renamed over
// the output at the end: when that rename fails (a folder took the output's
// place meanwhile), the job failed and says so; nothing is left behind.
TEST_F(PrintJobTest, AFailedFinalRenameIsAFailedJob)
{
    struct FolderInTheWay final : AbortDialogPresenter {
        explicit FolderInTheWay(std::string output) : path(std::move(output)) {}
        void show() override {}
        void setProgressText(std::string_view text) override
        {
            // The last progress text is the moment between drawing and the final rename. A folder
            // made earlier would be met before the job got that far.
            if (text == "100% complete")
                fs::create_directories(fs::path(path) / "in the way");
        }
        bool isCancelled() override { return false; }
        void close() override {}
        std::string path;
    } abort{output};
    RunPrintJob(abort, messages);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], std::string(kPrintFailed));
    EXPECT_TRUE(fs::is_directory(fs::path(output) / "in the way")) << "the folder is left alone";
    // Counts the direct entries of the folder only; a leftover temporary file would make it three.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator{}), 2)
        << "chart.dat and the folder: no temporary file";
    ExpectWindowLayoutBack();
}

TEST_F(PrintJobTest, NoUsablePrinterShowsTheSetupMessage)
{
    const std::string entries[] = {
        "",                               // no printer
        "LaserJet,HPPCL,LPT1:",           // a driver the program does not have
        "PDF file,PDF",                   // no port
        "PDF file",                       // no driver
    };
    for (const std::string& entry : entries) {
        UsePrinter(entry);
        // New recorders in each pass, so the counts below belong to this entry alone.
        RecordingMessages shown;
        RecordingAbortDialog dialog;
        RunPrintJob(dialog, shown);
        ASSERT_EQ(shown.texts.size(), 1u) << entry;
        EXPECT_EQ(shown.texts[0],
                  "Failed to setup printer.\nCheck Control Panel to be sure that you\nhave a printer installed and "
                  "activated.\n");
        EXPECT_EQ(dialog.shown, 0) << "no abort dialog without a printer";
        ExpectWindowLayoutBack();
    }
}

TEST_F(PrintJobTest, AnEntryLongerThanItsBufferIsRefusedNotCut)
{
    // The entry is read into 80 bytes. Cut there, a PDF port would name
    // another file of the folder, which the job would then replace.
    const std::string driver = "PDF file,PDF,";
    // Everything in the entry except the letters of the file name: driver part, folder with its
    // closing slash, and extension.
    const size_t folderPart = (folder.path() / "").string().size() + driver.size() + std::string(".pdf").size();
    // Leaves at least one letter for the file name at the shortest length tried.
    ASSERT_LT(folderPart, 79u) << "the test folder's path is too long for this test";
    // 79 characters and the closing null just fill the 80 bytes; 80 is the first length that does
    // not fit, and 120 is far beyond.
    for (const size_t entryLength : {size_t{79}, size_t{80}, size_t{120}}) {
        // Pads the name to reach the exact length: if the fixed part is 50 characters, 79 - 50 =
        // 29 letters are added.
        const fs::path pdf = folder.path() / (std::string(entryLength - folderPart, 'c') + ".pdf");
        const std::string entry = driver + pdf.string();
        ASSERT_EQ(entry.size(), entryLength);
        UsePrinter(entry);
        RecordingMessages shown;
        RecordingAbortDialog dialog;
        RunPrintJob(dialog, shown);
        std::vector<std::string> written;
        // The data file is the only other file here, so whatever else is found was written by the
        // job, under the right name or a shortened one.
        for (const fs::directory_entry& file : fs::directory_iterator(folder.path()))
            if (file.path().extension() != ".dat") written.push_back(file.path().filename().string());
        if (entryLength < 80) {
            EXPECT_TRUE(shown.texts.empty()) << entryLength;
            EXPECT_EQ(written, std::vector<std::string>{pdf.filename().string()}) << entryLength;
            // Removed so that the longer entries start from a folder without a PDF file.
            fs::remove(pdf);
        } else {
            ASSERT_EQ(shown.texts.size(), 1u) << entryLength;
            EXPECT_EQ(shown.texts[0], std::string(kPrinterSetupFailed));
            // front() is evaluated only when the check fails, and then the list has at least one
            // element.
            EXPECT_TRUE(written.empty()) << entryLength << ": " << written.front();
            EXPECT_EQ(dialog.shown, 0);
        }
        ExpectWindowLayoutBack();
    }
}

TEST_F(PrintJobTest, AnEmptyDocumentPrintsABlankPage)
{
    FreeColumns(layout, columns);
    // The count is set to 0 so that the job finds no columns to draw after they were freed.
    layout.columnCount = 0;
    RunPrintJob(abortDialog, messages);
    EXPECT_TRUE(messages.texts.empty());
    TemporaryFolder scratch;
    const QImage page = RenderPdfPage(output, scratch);
    ASSERT_FALSE(page.isNull());
    // The middle of the page would lie inside the chart if one were drawn, so white there means
    // that not even the background was painted.
    EXPECT_EQ(ColorAt(page, kA4Width / 2, kA4Height / 2), 0xFFFFFFu);
}

TEST_F(PrintJobTest, PrinterSetupWithoutAPrinterSaysNoneIsInstalled)
{
    // No entry, no driver and an unknown driver are three different causes, and all must lead to
    // the same message.
    for (const std::string entry : {"", "PDF file", "LaserJet,HPPCL,LPT1:"}) {
        UsePrinter(entry);
        RecordingMessages shown;
        ShowPrinterSetup(shown);
        ASSERT_EQ(shown.texts.size(), 1u) << entry;
        EXPECT_EQ(shown.texts[0], "No printers installed.\nUse the control panel to install a printer driver");
        EXPECT_EQ(shown.icons[0], MessageIcon::Error);
    }
}

}  // namespace
