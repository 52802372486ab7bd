// Drawing into a window's back buffer, and the pictures of the resources.

#include "platform/gdi/gdi.h"
#include "platform/gdi/qt_bridge.h"
#include "platform/user/paint.h"
#include "platform/user/qt_user_bridge.h"
#include "platform/user/resource_loading.h"
#include "platform/user/window.h"
#include "tests/user/window_test_support.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <set>

namespace {

// Draws one blue rectangle through contexts from BeginPaint and GetDC, then compares the window's
// back buffer with what its client widget shows, also across a resize and after the window is
// destroyed. The recording window's own paint draws nothing, so pixels set by a test survive a
// pump. The last two tests need no window and check the bitmap, icon and cursors loaded by name.
class PaintTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetWindowLayer();
        window_ = MakeRecordingWindow();
        // Gets the first paint out of the way. The log is not emptied, as the tests here look at
        // pixels, not messages.
        PumpMessages();
    }
    void TearDown() override { ResetWindowLayer(); }

    // The right and bottom bounds are exclusive: with 10, 20, 31, 41 the blue covers x 10 to 30
    // and y 20 to 40. The null pen keeps an outline of another colour off the edge pixels.
    void FillBlue(HDC dc)
    {
        const HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
        const HBRUSH previous = SelectObject(dc, brush);
        const HPEN previousPen = SelectObject(dc, HPEN(GetStockObject(NULL_PEN)));
        Rectangle(dc, 10, 20, 31, 41);
        // The old brush goes back in first, so that the new one is no longer selected when it is
        // deleted. The stock pen is not ours to delete.
        SelectObject(dc, previous);
        SelectObject(dc, previousPen);
        DeleteObject(brush);
    }

    HWND window_;
};

TEST_F(PaintTest, BeginPaintDrawsIntoTheBackBufferTheDesktopShows)
{
    InvalidateRect(window_, nullptr, false);
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window_, &paint);
    ASSERT_TRUE(dc);
    FillBlue(dc);
    EndPaint(window_, &paint);
    const QImage pixels = WindowBackBuffer(window_);
    ASSERT_EQ(pixels.size(), QSize(640, 480));
    EXPECT_EQ(pixels.pixel(10, 20), qRgb(0, 0, 255));
    EXPECT_EQ(pixels.pixel(30, 40), qRgb(0, 0, 255));
    EXPECT_NE(pixels.pixel(31, 41), qRgb(0, 0, 255));
    // The client widget shows exactly the back buffer.
    const QImage shown = WindowClientWidget(window_)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, pixels);
}

TEST_F(PaintTest, GetDcDrawsOutsideAPaintAndTheBufferFollowsAResizeOnlyBetweenDrawings)
{
    const HDC dc = GetDC(window_);
    ASSERT_TRUE(dc);
    QWidget* frame = WindowWidget(window_);
    const int barHeight = frame->height() - WindowClientWidget(window_)->height();
    // The context is still held, so the new size has to wait. Only after ReleaseDC may the buffer
    // be replaced, and the pump then brings it to 100 by 80.
    frame->resize(100, 80 + barHeight);
    FillBlue(dc);  // still the old buffer: no drawing loses its target
    EXPECT_EQ(WindowBackBuffer(window_).size(), QSize(640, 480));
    ReleaseDC(window_, dc);
    PumpMessages();  // WM_SIZE and the paint
    const QImage pixels = WindowBackBuffer(window_);
    EXPECT_EQ(pixels.size(), QSize(100, 80));
    EXPECT_EQ(pixels.pixel(15, 25), qRgb(0, 0, 255));  // the old pixels are kept
}

// Between the resize and the program's paint, the desktop shows the old
// pixels where they were and light grey where the window grew.
TEST_F(PaintTest, AGrownWindowShowsItsOldPixelsAndGreyUntilThePaint)
{
    InvalidateRect(window_, nullptr, false);
    PAINTSTRUCT paint;
    FillBlue(BeginPaint(window_, &paint));
    EndPaint(window_, &paint);
    const QImage before = WindowBackBuffer(window_);
    QWidget* frame = WindowWidget(window_);
    const int barHeight = frame->height() - WindowClientWidget(window_)->height();
    frame->resize(700, 530 + barHeight);
    // Grabbed without a pump, while the program has not yet handled the resize; pumping first
    // would test the state after the paint instead.
    const QImage shown = WindowClientWidget(window_)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(700, 530));
    EXPECT_EQ(shown.copy(0, 0, 640, 480), before);
    const QRgb grey = qRgb(192, 192, 192);
    // Corners of the two new areas: the strip right of x 639 and the one below y 479.
    for (const QPoint grown : {QPoint(640, 0), QPoint(699, 479), QPoint(0, 480), QPoint(699, 529)})
        EXPECT_EQ(shown.pixel(grown), grey) << grown.x() << "," << grown.y();
}

// The context shares the back buffer: drawing into it after its window is
// gone touches no freed memory (the sanitizer build would see it).
TEST_F(PaintTest, AContextOutlivingItsWindowStillDrawsIntoItsOwnBuffer)
{
    const HDC dc = GetDC(window_);
    ASSERT_TRUE(dc);
    ASSERT_TRUE(DestroyWindow(window_));
    FillBlue(dc);
    // The pixels are fetched through the context itself, because the window that owned the buffer
    // is gone. 40 by 50 is enough to take in the blue from (10, 20) on.
    const HDC copy = CreateCompatibleDC(dc);
    const HBITMAP copied = CreateCompatibleBitmap(dc, 40, 50);
    const HBITMAP placeholder = SelectObject(copy, copied);
    EXPECT_TRUE(BitBlt(copy, 0, 0, 40, 50, dc, 0, 0, SRCCOPY));
    // The bitmap is taken out of the memory context before that is deleted, and is then read and
    // freed on its own.
    SelectObject(copy, placeholder);
    DeleteDC(copy);
    EXPECT_EQ(GetBitmapImage(copied).pixel(10, 20), qRgb(0, 0, 255));
    DeleteObject(copied);
    ReleaseDC(window_, dc);
}

TEST(ResourcePicturesTest, TitleBitmapIs280By243InSixteenColours)
{
    const HBITMAP title = LoadBitmap(HINSTANCE{}, "bmp_title");
    ASSERT_TRUE(title);
    const QImage pixels = GetBitmapImage(title);
    EXPECT_EQ(pixels.size(), QSize(280, 243));
    std::set<QRgb> colours;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) colours.insert(pixels.pixel(x, y));
    EXPECT_LE(colours.size(), 16u);
    // More than two colours rules out a blank or black-and-white picture, which the upper limit
    // alone would let through.
    EXPECT_GT(colours.size(), 2u);
    DeleteObject(title);
    EXPECT_FALSE(LoadBitmap(HINSTANCE{}, "NO_SUCH_BITMAP"));
}

TEST(ResourcePicturesTest, IconAndCursorsByName)
{
    EXPECT_TRUE(LoadIcon(HINSTANCE{}, "CHART_ICON"));
    EXPECT_FALSE(LoadIcon(HINSTANCE{}, "OTHER_ICON"));
    const HCURSOR arrow = LoadCursor(HINSTANCE{}, IDC_ARROW);
    const HCURSOR wait = LoadCursor(HINSTANCE{}, IDC_WAIT);
    ASSERT_TRUE(arrow);
    ASSERT_TRUE(wait);
    // SetCursor returns the cursor it replaces. The first check relies on the arrow being current
    // at the start, and the second call puts it back.
    EXPECT_EQ(SetCursor(wait), arrow);
    EXPECT_EQ(SetCursor(arrow), wait);
}

}  // namespace
