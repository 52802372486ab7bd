// The printer device context through its public calls, on the PDF driver.

#include "platform/gdi/gdi.h"
#include "platform/gdi/printer.h"
#include "tests/print/print_test_support.h"
#include "tests/support/outside_programs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Sets the paper setting for one test.
class PaperSetting {
public:
    // The third argument of 1 overwrites a value that is already set, so an object inside a test
    // replaces the fixture's "a4".
    explicit PaperSetting(const char* name) { ::setenv("PAPERSIZE", name, 1); }
    // Removes the variable instead of restoring the earlier value: once an inner object is gone,
    // the fixture's "a4" is no longer set.
    ~PaperSetting() { ::unsetenv("PAPERSIZE"); }
};

// Members are built in order: output takes its path from folder, so folder must stay declared
// before it. The members exist before SetUp runs, so PAPERSIZE is already "a4" there.
class PdfPrinterTest : public ::testing::Test {
protected:
    void SetUp() override { ::unsetenv("PAPERCONF"); }
    // Reads output at the time of the call, so a test can point it elsewhere first. The caller
    // deletes the context.
    HDC Open() { return CreateDC("PDF", "PDF file", output.c_str(), nullptr); }

    TemporaryFolder folder;
    std::string output = (folder.path() / "chart.pdf").string();
    PaperSetting paper{"a4"};
};

TEST_F(PdfPrinterTest, UnknownDriversAndMissingPartsGiveNoDeviceContext)
{
    // Each row spoils one part of a request that otherwise works. An extension or a directory in
    // front of the driver name already makes it unknown.
    const struct {
        const char* driver;
        const char* device;
        const char* port;
    } cases[] = {
        {"HPPCL", "LaserJet", "LPT1:"}, {"PDF.DRV", "PDF file", "/tmp/x.pdf"}, {"/usr/lib/PDF", "PDF file", "/tmp/x.pdf"},
        {nullptr, "PDF file", "/tmp/x.pdf"}, {"PDF", nullptr, "/tmp/x.pdf"}, {"PDF", "PDF file", nullptr},
        {"", "PDF file", "/tmp/x.pdf"},
    };
    for (const auto& c : cases) {
        HDC dc = CreateDC(c.driver, c.device, c.port, nullptr);
        EXPECT_FALSE(dc) << (c.driver ? c.driver : "<none>");
        DeleteDC(dc);
    }
    HDC dc = CreateDC("pdf", "PDF file", output.c_str(), nullptr);
    EXPECT_TRUE(dc) << "driver names match without regard to case";
    DeleteDC(dc);
}

TEST_F(PdfPrinterTest, PageOfThePaperSettingAtThreeHundredDpi)
{
    // Sizes are in pixels at 300 dpi: A4 is 210 mm wide, 210 / 25.4 * 300 = 2480.3, so 2480;
    // letter is 8.5 inches, so 2550. The last row is an unknown name, which gives the A4 size.
    const struct {
        const char* paper;
        int16_t width;
        int16_t height;
    } cases[] = {{"a4", 2480, 3508}, {"letter", 2550, 3300}, {"Letter", 2550, 3300}, {"tabloid-ish", 2480, 3508}};
    for (const auto& c : cases) {
        // Must be set before Open and lasts for one pass of the loop.
        PaperSetting setting(c.paper);
        HDC dc = Open();
        ASSERT_TRUE(dc);
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.width) << c.paper;
        EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.height) << c.paper;
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
        EXPECT_TRUE(GetDeviceCaps(dc, RASTERCAPS) & RC_BANDING);
        // Starts away from zero, so the comparison below shows that the escape wrote the point.
        POINT offset{7, 7};
        EXPECT_GT(Escape(dc, GETPRINTINGOFFSET, 0, nullptr, &offset), 0);
        EXPECT_EQ(offset, (POINT{0, 0})) << "the whole page is printable";
        DeleteDC(dc);
    }
}

TEST_F(PdfPrinterTest, PaperFileAsPaperconfReadsIt)
{
    ::unsetenv("PAPERSIZE");
    ::setenv("PAPERCONF", folder.Write("papersize", "# the office paper\n\n  letter\n").c_str(), 1);
    HDC dc = Open();
    // 2550 is the letter width; the A4 fallback would give 2480. The comment, the blank line and
    // the indent in the file are therefore skipped.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2550);
    DeleteDC(dc);
    ::unsetenv("PAPERCONF");
}

// Asks for bands until the call fails or returns an empty rectangle, which marks the end of the
// page and is not stored. The result alone does not tell a caller which of the two ended the loop.
std::vector<RECT> AllBands(HDC dc)
{
    std::vector<RECT> bands;
    for (RECT band; Escape(dc, NEXTBAND, 0, nullptr, &band) > 0 && band.right > band.left;)
        bands.push_back(band);
    return bands;
}

// A reader that smooths edges draws a page of bands with a lighter line
// where two bands meet, at one resolution or another: the PDF page is one
// band, the whole printable area.
TEST_F(PdfPrinterTest, ThePageIsOneBand)
{
    HDC dc = Open();
    ASSERT_GT(Escape(dc, STARTDOC, 5, "Chart", nullptr), 0);
    EXPECT_EQ(AllBands(dc), (std::vector<RECT>{RECT{0, 0, 2480, 3508}}));
    EXPECT_FALSE(fs::exists(output)) << "nothing is printed before ENDDOC";
    EXPECT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    EXPECT_TRUE(fs::exists(output));
    DeleteDC(dc);
}

// A page filled in one colour within the program's clip, drawn by pdftoppm
// with smoothing at the resolutions a viewer shows a page at: every pixel
// well inside the clip has that colour, no column is lighter.
TEST_F(PdfPrinterTest, APageDrawnSmoothlyShowsNoSeamAtAnyResolution)
{
    if (!ProgramInstalled("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed (Debian package poppler-utils)";
    HDC dc = Open();
    ASSERT_GT(Escape(dc, STARTDOC, 5, "Chart", nullptr), 0);
    const HRGN clip = CreateRectRgn(0, 300, 2480, 900);
    SelectClipRgn(dc, clip);
    // Deleted before anything is drawn, so the test relies on the context holding its clip
    // independently of this handle.
    DeleteObject(clip);
    // Without a pen the rectangle has no outline, which would put a second colour on the page.
    SelectObject(dc, GetStockObject(NULL_PEN));
    const COLORREF grey = RGB(192, 192, 192);
    const HBRUSH brush = CreateSolidBrush(grey);
    SelectObject(dc, brush);
    for (RECT band; Escape(dc, NEXTBAND, 0, nullptr, &band) > 0 && band.right > band.left;)
        Rectangle(dc, 0, 0, 2480, 3508);
    ASSERT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    DeleteDC(dc);
    // The brush is still selected into the context, so it is deleted only after the context is.
    DeleteObject(brush);
    const TemporaryFolder scratch;
    for (const int dpi : {50, 72, 96, 150}) {
        SCOPED_TRACE(dpi);
        // No extension here: with -singlefile, pdftoppm appends ".png" and no page number.
        const std::string prefix = (scratch.path() / ("page" + std::to_string(dpi))).string();
        ASSERT_EQ(RunShell("pdftoppm -r " + std::to_string(dpi) + " -singlefile -png " + ShellQuoted(output) + " " +
                           ShellQuoted(prefix)),
                  0);
        const QImage page(QString::fromStdString(prefix + ".png"));
        // Device row 600 lies midway between the clip's 300 and 900. At 50 dpi the clip covers
        // rows 50 to 150 and y is 100.
        const int y = 600 * dpi / 300;  // the middle of the clip
        int off = 0;
        // The first and last columns are left out, since smoothing may blend the page's edge
        // there.
        for (int x = 1; x + 1 < page.width(); ++x) off += ColorAt(page, x, y) != grey;
        EXPECT_EQ(off, 0) << "pixels of another colour in row " << y;
    }
}

TEST_F(PdfPrinterTest, BandInfoSaysEveryBandHoldsGraphics)
{
    HDC dc = Open();
    BANDINFOSTRUCT received;
    EXPECT_GT(Escape(dc, BANDINFO, 12, nullptr, &received), 0);
    EXPECT_EQ(received.fGraphics, 1);
    EXPECT_EQ(received.fText, 0);
    EXPECT_LT(Escape(dc, BANDINFO, 10, nullptr, &received), 0) << "the record is 12 bytes";
    DeleteDC(dc);
}

// The abort procedure's calls, and the call at which it cancels (0: never).
int abortCalls = 0;
int cancelAtCall = 0;

// Returns 0 to cancel, and keeps doing so from the chosen call on: with cancelAtCall 2, the first
// call returns 1 and later ones 0. Its state is global because the signature has no room for a
// context pointer.
int16_t CountingAbortProcedure(HDC, int16_t)
{
    ++abortCalls;
    return (cancelAtCall > 0 && abortCalls >= cancelAtCall) ? 0 : 1;
}

// Each test starts with a job already open and the counters at zero.
class AbortProcedureTest : public PdfPrinterTest {
protected:
    void SetUp() override
    {
        PdfPrinterTest::SetUp();
        abortCalls = 0;
        cancelAtCall = 0;
        dc = Open();
        const ABORTPROCEDURE procedure = CountingAbortProcedure;
        // The escape takes the address of a variable holding the function pointer, not the
        // function itself.
        Escape(dc, SETABORTPROC, 0, &procedure, nullptr);
        Escape(dc, STARTDOC, 5, "Chart", nullptr);
    }
    void TearDown() override { DeleteDC(dc); }

    // NEXTBAND calls until the page is done or one fails; the last result.
    int16_t RunBands(int drawCallsPerBand)
    {
        // A positive result means the empty band was reached, a negative one that the job failed.
        // Results of the drawing calls are ignored, so a cancel during drawing shows up at the
        // next NEXTBAND.
        for (;;) {
            RECT band;
            const int16_t status = Escape(dc, NEXTBAND, 0, nullptr, &band);
            if (status < 0 || band.right <= band.left)
                return status;
            for (int i = 0; i < drawCallsPerBand; ++i)
                Rectangle(dc, 0, 0, 10, 10);
        }
    }

    HDC dc;
};

TEST_F(AbortProcedureTest, CalledBetweenBandsAndWhileABandDraws)
{
    EXPECT_GT(RunBands(0), 0);
    const int betweenBands = abortCalls;
    EXPECT_EQ(betweenBands, 2) << "once per NEXTBAND: the page's one band and the empty band";

    Escape(dc, ENDDOC, 0, nullptr, nullptr);
    // Reset after ENDDOC, so that only calls from the second job count.
    abortCalls = 0;
    Escape(dc, STARTDOC, 5, "Chart", nullptr);
    EXPECT_GT(RunBands(200), 0);
    EXPECT_GE(abortCalls, betweenBands + 6) << "also every few drawing calls: 200 of them ask 6 times";
}

TEST_F(AbortProcedureTest, CancellingBetweenBandsStopsTheJob)
{
    cancelAtCall = 2;  // at the NEXTBAND after the page's band
    EXPECT_EQ(RunBands(0), SP_APPABORT);
    // Filled with a non-empty rectangle to prove that the failing call clears it.
    RECT band{1, 1, 2, 2};
    EXPECT_LT(Escape(dc, NEXTBAND, 0, nullptr, &band), 0) << "the job has ended";
    EXPECT_EQ(band, RECT{});
    EXPECT_GT(Escape(dc, ABORTDOC, 0, nullptr, nullptr), 0);
    EXPECT_LT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    EXPECT_FALSE(fs::exists(output));
    EXPECT_TRUE(fs::is_empty(folder.path())) << "no temporary file is left behind";
}

TEST_F(AbortProcedureTest, CancellingWhileABandDrawsEndsAtTheNextBand)
{
    cancelAtCall = 2;  // the first NEXTBAND asks once; the drawing asks next
    // Call 1 comes from NEXTBAND and call 2, which cancels, from the drawing. The following
    // NEXTBAND reports the abort without a third call.
    EXPECT_EQ(RunBands(200), SP_APPABORT);
    EXPECT_EQ(abortCalls, 2) << "once the job is cancelled, drawing asks no more";
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(PdfPrinterTest, DeletingAnUnfinishedJobPrintsNothing)
{
    HDC dc = Open();
    Escape(dc, STARTDOC, 5, "Chart", nullptr);
    // Every band is fetched, so ENDDOC is the one step left out.
    AllBands(dc);
    DeleteDC(dc);
    EXPECT_FALSE(fs::exists(output));
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(PdfPrinterTest, AFolderThatCannotBeWrittenFailsTheLastBand)
{
    // The "missing" folder is never created. The path must change before Open, which passes it to
    // the driver.
    output = (folder.path() / "missing" / "chart.pdf").string();
    HDC dc = Open();
    ASSERT_TRUE(dc);
    Escape(dc, STARTDOC, 5, "Chart", nullptr);
    int16_t status = 1;
    // The status is assigned inside the condition so that the failing value outlives the loop; the
    // body has nothing to draw.
    for (RECT band; (status = Escape(dc, NEXTBAND, 0, nullptr, &band)) > 0 && band.right > band.left;) {
    }
    EXPECT_EQ(status, SP_OUTOFDISK);
    DeleteDC(dc);
}

TEST_F(PdfPrinterTest, EscapesOnOtherDeviceContextsAreUnknown)
{
    HDC memory = CreateCompatibleDC(HDC{});
    RECT band;
    // Zero means the escape is not supported here, unlike the negative results of a failed job.
    EXPECT_EQ(Escape(memory, NEXTBAND, 0, nullptr, &band), 0);
    EXPECT_EQ(GetDeviceCaps(memory, RASTERCAPS), 0);
    DeleteDC(memory);
}

}  // namespace
