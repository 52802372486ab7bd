// Copy to Clipboard (220, Ctrl+Insert) and copy-then-empty (210) through the
// real clipboard of Qt's offscreen platform: which formats are offered, what
// they hold, and what happens when the clipboard cannot be had.

#include "chart/render_chart.h"
#include "document/document.h"
#include "document/color_schemes.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/qt_bridge.h"
#include "platform/kernel/global_memory.h"
#include "platform/user/clipboard.h"
#include "platform/user/clipboard_contents.h"
#include "render/draw_context.h"
#include "render/poll_for_abort.h"
#include "tests/app/window_program_fixture.h"
#include "tests/support/outside_programs.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

using user::kOfficeWmfMimeType;
using user::kPngMimeType;
using user::kSvgMimeType;
using user::kWmfMimeType;

// Checks what a copy command puts on the clipboard by reading it back two ways: as MIME data
// through Qt, and as handles through the Windows-style calls. A test starts the program, sets the
// global copyBitmap and copyMetafile options, issues 220 or 210 and compares the result with the
// window's pixels or a fresh rendering. The helpers depend on the running program's globals, so
// they only make sense after Start. The clipboard outlives a single test, so teardown resets it
// before the base fixture's own teardown.
class ClipboardTest : public WindowProgramTest {
protected:
    void TearDown() override
    {
        user::ResetClipboard();
        WindowProgramTest::TearDown();
    }

    // The program with a 5-column document in its default 640 x 480 window.
    void StartWithChart()
    {
        // Five columns of data give the count asserted next. A failed ASSERT here leaves only this
        // helper, not the test that called it.
        Start({WriteDataFile("five.dat", 5, 12)});
        ASSERT_EQ(layout.columnCount, 5);
    }

    static QStringList Offered()
    {
        // mimeData() can be null, which counts as nothing offered. The overload below has no such
        // check, so call it only when a copy is known to be there.
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data ? data->formats() : QStringList{};
    }
    static QByteArray Offered(const char* mimeType) { return QGuiApplication::clipboard()->mimeData()->data(mimeType); }

    static METAFILEPICT Picture()
    {
        METAFILEPICT picture;
        // The test only borrows the block behind this handle: the fields are copied out under the
        // lock and the handle is never freed here.
        const HGLOBAL block = GetClipboardData(CF_METAFILEPICT);
        const void* fields = GlobalLock(block);
        if (!fields) return picture;
        std::memcpy(&picture, fields, sizeof picture);
        GlobalUnlock(block);
        return picture;
    }

    // What RenderChart draws into a client-sized bitmap right now.
    static QImage RenderedNow(int16_t width, int16_t height)
    {
        const HDC memory = CreateCompatibleDC(HDC{});
        const HBITMAP bitmap = CreateCompatibleBitmap(HDC{}, width, height);
        const HBITMAP previous = SelectObject(memory, bitmap);
        DrawContext.hdc = memory;
        RenderChart(layout, gridOptions, columns, RECT{0, 0, width, height});
        // The bitmap is deselected before its device context goes, and the pixels are deep-copied
        // before the bitmap is deleted, so the returned image depends on neither.
        SelectObject(memory, previous);
        DeleteDC(memory);
        QImage image = GetBitmapImage(bitmap).copy();
        DeleteObject(bitmap);
        return image;
    }
};

struct FormatCase {
    // Assigned straight to the global options of the same names; any nonzero value counts as on.
    int16_t copyBitmap;
    int16_t copyMetafile;
};

class ClipboardFormatsTest : public ClipboardTest, public testing::WithParamInterface<FormatCase> {};

TEST_P(ClipboardFormatsTest, TheOptionsChooseTheFormatsAndEveryCopyReplacesTheLast)
{
    StartWithChart();
    // Something of another copy on the clipboard first: it must go.
    auto* earlier = new QMimeData;
    earlier->setText("earlier");
    // The clipboard takes ownership of the object, so the test must not delete it.
    QGuiApplication::clipboard()->setMimeData(earlier);

    copyBitmap = GetParam().copyBitmap;
    copyMetafile = GetParam().copyMetafile;
    Command(220);

    const QStringList offered = Offered();
    EXPECT_FALSE(offered.contains("text/plain")) << offered.join(", ").toStdString();
    const bool image = GetParam().copyBitmap != 0, picture = GetParam().copyMetafile != 0;
    EXPECT_EQ(offered.contains(kPngMimeType), image);
    // Never Qt's own image type: with it, Qt's platform plugins would answer
    // image requests from a QImage instead of our bytes.
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData() && QGuiApplication::clipboard()->mimeData()->hasImage());
    EXPECT_EQ(IsClipboardFormatAvailable(CF_BITMAP), image);
    // One option governs all three names: both WMF types and the SVG appear together or not at
    // all.
    for (const char* name : {kOfficeWmfMimeType, kWmfMimeType, kSvgMimeType})
        EXPECT_EQ(offered.contains(name), picture) << name;
    EXPECT_EQ(IsClipboardFormatAvailable(CF_METAFILEPICT), picture);
    // With both options off the copy still clears the clipboard, so even the earlier text is gone.
    if (!image && !picture) {
        EXPECT_TRUE(offered.isEmpty()) << offered.join(", ").toStdString();
    }
    EXPECT_TRUE(boxes_.empty());
}

// All four combinations of the two options.
INSTANTIATE_TEST_SUITE_P(Options, ClipboardFormatsTest,
                         testing::Values(FormatCase{1, 1}, FormatCase{0, 1}, FormatCase{1, 0}, FormatCase{0, 0}));

TEST_F(ClipboardTest, A640By480WindowGivesItsClientAreaAsBitmapAndAnIsotropicPictureOfThatSize)
{
    StartWithChart();
    copyBitmap = copyMetafile = 1;
    // Goes in by the keyboard, so the accelerator is covered too; most other tests send the
    // command number directly.
    PressKey(Qt::Key_Insert, Qt::ControlModifier);

    // The bitmap is what the window shows.
    const QImage bitmap = GetBitmapImage(HBITMAP(GetClipboardData(CF_BITMAP)));
    ASSERT_EQ(bitmap.size(), QSize(640, 480));
    // QImage equality also compares the pixel format, so both sides are brought to RGB32 first.
    EXPECT_EQ(bitmap.convertToFormat(QImage::Format_RGB32), Shown().convertToFormat(QImage::Format_RGB32));
    QImage png;
    ASSERT_TRUE(png.loadFromData(Offered(kPngMimeType), "PNG"));
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), bitmap.convertToFormat(QImage::Format_RGB32));

    const METAFILEPICT picture = Picture();
    EXPECT_EQ(picture.mm, MM_ISOTROPIC);
    EXPECT_EQ(picture.xExt, 640);
    EXPECT_EQ(picture.yExt, 480);
    const HMETAFILE metafile(picture.hMF);
    EXPECT_EQ(GetMetaFileWindowExt(metafile), (POINT{640, 480}));

    // The WMF formats: a placeable header of the picture's size, then the
    // recording itself.
    const QByteArray wmf = Offered(kOfficeWmfMimeType);
    EXPECT_EQ(Offered(kWmfMimeType), wmf);
    // The placeable header is 22 bytes long. This guards the indexing in word() and ensures that
    // something follows the header.
    ASSERT_GT(wmf.size(), 22);
    // Reads the 16-bit little-endian word at byte 2 * index. The casts to uint8_t keep bytes of
    // 0x80 and above from being sign-extended: D7 CD gives 0xCDD7.
    auto word = [&wmf](int index) {
        return static_cast<uint16_t>(static_cast<uint8_t>(wmf[2 * index]) | static_cast<uint8_t>(wmf[2 * index + 1]) << 8);
    };
    // The header's 32-bit key, low word first: 0xCDD7 | 0x9AC6 << 16 is 0x9AC6CDD7.
    EXPECT_EQ(word(0) | word(1) << 16, 0x9AC6CDD7u);
    // Word 2, the handle field, is passed over. Then come left, top, right and bottom, and the
    // units per inch: at 96, one unit is one screen pixel.
    EXPECT_EQ((std::vector<uint16_t>{word(3), word(4), word(5), word(6), word(7)}),
              (std::vector<uint16_t>{0, 0, 640, 480, 96}));
    const std::vector<uint8_t> body = GetMetaFileBytes(metafile);
    EXPECT_EQ(wmf.mid(22), QByteArray(reinterpret_cast<const char*>(body.data()), static_cast<qsizetype>(body.size())));

    // Played back, the picture as SVG of 640 x 480 screen pixels.
    const QString svg = QString::fromUtf8(Offered(kSvgMimeType));
    const QRegularExpression size(R"(<svg[^>]*width="([0-9.]+)mm"[^>]*height="([0-9.]+)mm")");
    const QRegularExpressionMatch match = size.match(svg);
    ASSERT_TRUE(match.hasMatch()) << svg.left(400).toStdString();
    // At 96 pixels to the inch, 640 pixels are 169.33 mm and 480 are 127 mm; the tolerance leaves
    // room for rounding in the SVG's text.
    EXPECT_NEAR(match.captured(1).toDouble(), 640 * 25.4 / 96, 0.1);
    EXPECT_NEAR(match.captured(2).toDouble(), 480 * 25.4 / 96, 0.1);
    EXPECT_TRUE(svg.contains("<rect") || svg.contains("<path")) << "the SVG draws nothing";
}

TEST_F(ClipboardTest, TheCopyTakesTheWindowsCurrentSizeAndLayout)
{
    StartWithChart();
    copyBitmap = copyMetafile = 1;
    // Resized after the load, so a copy that used the starting 640 x 480 would fail.
    ResizeClient(500, 300);
    Command(220);
    EXPECT_EQ(GetBitmapImage(HBITMAP(GetClipboardData(CF_BITMAP))).size(), QSize(500, 300));
    EXPECT_EQ(Picture().xExt, 500);
    EXPECT_EQ(Picture().yExt, 300);
    EXPECT_EQ(GetBitmapImage(HBITMAP(GetClipboardData(CF_BITMAP))).convertToFormat(QImage::Format_RGB32),
              Shown().convertToFormat(QImage::Format_RGB32));
}

TEST_F(ClipboardTest, WithNoDocumentTheCopyHoldsTheEmptyChartNotTheTitlePicture)
{
    Start();
    ASSERT_EQ(layout.columnCount, 0);
    copyBitmap = copyMetafile = 1;
    Command(220);
    const QImage copied = GetBitmapImage(HBITMAP(GetClipboardData(CF_BITMAP))).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(copied, RenderedNow(640, 480).convertToFormat(QImage::Format_RGB32));
    // Without a document the window shows the title picture, so a copy taken from the screen would
    // be caught here.
    EXPECT_NE(copied, Shown().convertToFormat(QImage::Format_RGB32));
    // Window background outside the plot rectangle, plot background inside.
    const auto colour = [&copied](int x, int y) {
        // QRgb keeps red in the high colour byte and RGB() in the low one, so the channels are
        // repacked before comparing with the scheme table.
        const QRgb pixel = copied.pixel(x, y);
        return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
    };
    EXPECT_EQ(colour(2, 2), SchemeTable[0].colors[0]);
    EXPECT_EQ(colour(66, 50), SchemeTable[0].colors[1]);
    // The picture records the same drawing: backgrounds, grid and axes.
    const HMETAFILE metafile(Picture().hMF);
    EXPECT_FALSE(GetMetaFileBytes(metafile).empty());
}

TEST_F(ClipboardTest, Command210CopiesThenLeavesTheWindowInTheEmptyState)
{
    StartWithChart();
    copyBitmap = copyMetafile = 1;
    // Taken before the command, because afterwards the window no longer shows the chart. The
    // clipboard must match this image, which proves the copy came before the emptying.
    const QImage chart = Shown().convertToFormat(QImage::Format_RGB32);
    const std::vector<std::string> scopeItems = ItemTexts(1);
    Command(210);

    EXPECT_EQ(GetBitmapImage(HBITMAP(GetClipboardData(CF_BITMAP))).convertToFormat(QImage::Format_RGB32), chart);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_METAFILEPICT));
    EXPECT_EQ(layout.columnCount, 0);
    EXPECT_TRUE(Grayed(200));
    // The empty state: grey around the title picture.
    EXPECT_EQ(Shown().pixel(3, 3), qRgb(192, 192, 192));
    EXPECT_NE(Shown().convertToFormat(QImage::Format_RGB32), chart);
    // The column items stay until the next load replaces them.
    EXPECT_EQ(ItemTexts(1), scopeItems);
}

TEST_F(ClipboardTest, AClipboardHeldOpenElsewhereGivesTheInUseMessageAndChangesNothing)
{
    StartWithChart();
    copyBitmap = copyMetafile = 1;
    Command(220);
    // The handle stands for the first copy: finding the same value after the refused one shows
    // that the clipboard was not emptied or refilled.
    const uint16_t before = GetClipboardData(CF_BITMAP);
    Command(150);  // an About window of ours holds the clipboard open
    ASSERT_TRUE(OpenClipboard(aboutWindow));

    Command(220);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "The Clipboard is already in use by another application.\n");
    EXPECT_EQ(boxes_[0].caption, "Vantrel!");
    EXPECT_EQ(boxes_[0].type, MB_ICONERROR);
    EXPECT_EQ(GetClipboardData(CF_BITMAP), before);

    // The refused copy adds a second message box and stops the command before its emptying step,
    // so the five columns remain.
    Command(210);  // nor is the document emptied
    EXPECT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(layout.columnCount, 5);

    ASSERT_TRUE(CloseClipboard());
    // Once the clipboard is closed the same command works again, and the box count stays at two.
    Command(220);
    EXPECT_EQ(boxes_.size(), 2u);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
}

// A key pressed while the chart is drawn for the clipboard stops the drawing:
// the cut pictures are dropped, the clipboard keeps the earlier copy whole,
// Copy and Empty keeps the document, and nothing leaks. The next copy with
// no key press is whole again.
TEST_F(ClipboardTest, AKeyPressDuringTheCopyLeavesTheEarlierCopy)
{
    Start({WriteDataFile("lines.dat", 5, 400)});
    Command(130);  // a line chart: its drawing asks for key presses
    copyBitmap = copyMetafile = 1;
    Command(220);
    const uint16_t before = GetClipboardData(CF_BITMAP);
    const QByteArray earlierWmf = Offered(kWmfMimeType);
    const int blocks = GlobalBlockCount();
    ASSERT_FALSE(earlierWmf.isEmpty());

    for (const uint16_t copy : {220, 210}) {
        SCOPED_TRACE(copy);
        SetKeyPressWaiting([] { return true; });
        Command(copy);
        SetKeyPressWaiting(nullptr);
        EXPECT_EQ(GetClipboardData(CF_BITMAP), before);
        EXPECT_EQ(Offered(kWmfMimeType), earlierWmf);
        EXPECT_EQ(GlobalBlockCount(), blocks);
        EXPECT_EQ(layout.columnCount, 5);
        EXPECT_EQ(DrawContext.abortDrawing, 0) << "the next drawing starts afresh";
    }
    Command(220);
    EXPECT_NE(GetClipboardData(CF_BITMAP), before);
    EXPECT_EQ(GetBitmapImage(HBITMAP(GetClipboardData(CF_BITMAP))).convertToFormat(QImage::Format_RGB32),
              Shown().convertToFormat(QImage::Format_RGB32));
}

TEST_F(ClipboardTest, AFailedPictureBlockLeavesTheBitmapAndLeaksNothing)
{
    StartWithChart();
    copyBitmap = copyMetafile = 1;
    Command(220);  // the clipboard now holds one picture block
    // Counted with one picture block already on the clipboard. The next copy frees that block and
    // fails to allocate its own, hence blocks - 1 below.
    const int blocks = GlobalBlockCount();

    FailNthGlobalAlloc(1);  // the next allocation is the picture's block
    Command(220);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_METAFILEPICT));
    EXPECT_FALSE(Offered().contains(kWmfMimeType));
    EXPECT_EQ(GlobalBlockCount(), blocks - 1) << "the earlier copy's block is freed, no new one is kept";
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(ClipboardTest, AnotherProgramsCopyReleasesOursAndEveryCopyFreesTheLast)
{
    StartWithChart();
    copyBitmap = copyMetafile = 1;
    // Counted before any copy, unlike in the test above: three copies may add only one block, and
    // losing the clipboard must bring the count back to this value.
    const int blocks = GlobalBlockCount();
    for (int i = 0; i < 3; ++i) Command(220);
    EXPECT_EQ(GlobalBlockCount(), blocks + 1);

    auto* other = new QMimeData;
    other->setText("someone else's");
    QGuiApplication::clipboard()->setMimeData(other);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_METAFILEPICT));
    EXPECT_EQ(GlobalBlockCount(), blocks);
}

// libwmf, a reader that is not ours, opens the picture as pasted.
TEST_F(ClipboardTest, TheClipboardsWmfOpensInWmf2Svg)
{
    if (!ProgramInstalled("wmf2svg")) GTEST_SKIP() << "wmf2svg is not installed (Debian package libwmf-bin)";
    StartWithChart();
    copyBitmap = copyMetafile = 1;
    Command(220);
    const std::filesystem::path wmf = files_.path() / "pasted.wmf";
    const QByteArray bytes = Offered(kOfficeWmfMimeType);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before wmf2svg opens it.
    std::ofstream(wmf, std::ios::binary).write(bytes.constData(), bytes.size());
    const Wmf2SvgRun converted = RunWmf2Svg(wmf, files_.path());
    ASSERT_EQ(converted.status, 0) << converted.errors;
    EXPECT_NE(converted.svg.find("<svg"), std::string::npos);
    EXPECT_NE(converted.svg.find("rect"), std::string::npos) << converted.svg.substr(0, 400);
}

}  // namespace
