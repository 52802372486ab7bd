// Handles, stock objects and what SelectObject and DeleteObject promise.

#include <gtest/gtest.h>

#include "platform/gdi/gdi_diagnostics.h"
#include "platform/gdi/metafile.h"
#include "tests/gdi/canvas.h"

using gdi_test::Canvas;

namespace {

TEST(SelectObject, ReturnsTheObjectOfTheSameKindItReplaced)
{
    Canvas canvas(2, 2);
    const HDC dc = canvas.dc();
    const HPEN pen = CreatePen(PS_SOLID, 0, RGB(1, 2, 3));
    const HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));

    // A new context starts with the black pen and the white brush, so these are what the first
    // selections return.
    EXPECT_EQ(SelectObject(dc, pen), HPEN(GetStockObject(BLACK_PEN)));
    EXPECT_EQ(SelectObject(dc, brush), HBRUSH(GetStockObject(WHITE_BRUSH)));  // the pen is not a brush
    // The result has the type of the handle passed in. Converting the stock handle to HPEN gives
    // an HPEN to compare with `pen`; the next line passes a plain HGDIOBJ, so `brush` is converted
    // instead.
    EXPECT_EQ(SelectObject(dc, HPEN(GetStockObject(NULL_PEN))), pen);
    EXPECT_EQ(SelectObject(dc, GetStockObject(LTGRAY_BRUSH)), HGDIOBJ(brush));
    // Selecting the bitmap that is already selected returns that same bitmap.
    EXPECT_EQ(SelectObject(dc, canvas.bitmap()), canvas.bitmap());

    DeleteObject(pen);
    DeleteObject(brush);
}

TEST(SelectObject, BitmapOfAMemoryContextGoesBackToThePlaceholder)
{
    const HDC dc = CreateCompatibleDC(HDC{});
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    // A new memory context already holds a bitmap of its own, so the first selection returns a
    // real handle. Keep it: it is the way to get the caller's bitmap out again.
    const HBITMAP placeholder = SelectObject(dc, bitmap);
    EXPECT_TRUE(placeholder);
    EXPECT_NE(placeholder, bitmap);
    EXPECT_EQ(SelectObject(dc, placeholder), bitmap);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST(SelectObject, BadHandlesAndWrongContextsGiveNoObject)
{
    Canvas canvas(2, 2);
    const HRGN region = CreateRectRgn(0, 0, 1, 1);
    EXPECT_FALSE(SelectObject(canvas.dc(), HPEN{}));
    // The cast gets the region's value past the compiler, so the kind has to be checked at run
    // time.
    EXPECT_FALSE(SelectObject(canvas.dc(), HPEN(region.value)));  // a region is no pen
    EXPECT_FALSE(SelectObject(HDC{}, HPEN(GetStockObject(BLACK_PEN))));
    EXPECT_FALSE(SelectObject(canvas.dc(), HGDIOBJ(region)));  // regions go through SelectClipRgn
    const HDC recording = CreateMetaFile(nullptr);
    EXPECT_FALSE(SelectObject(recording, canvas.bitmap()));  // only memory contexts take bitmaps
    DeleteMetaFile(CloseMetaFile(recording));
    DeleteObject(region);
}

TEST(StockObjects, AreSharedAndSurviveDeleteObject)
{
    const std::size_t live = GdiLiveObjectCount();
    for (int index : {NULL_PEN, BLACK_PEN, WHITE_BRUSH, LTGRAY_BRUSH}) {
        SCOPED_TRACE(index);
        const HGDIOBJ stock = GetStockObject(index);
        EXPECT_TRUE(stock);
        EXPECT_EQ(GetStockObject(index), stock);
        // The call reports success for a stock object but frees nothing, as the unchanged live
        // count at the end confirms.
        EXPECT_TRUE(DeleteObject(stock));
        Canvas canvas(1, 1);
        EXPECT_TRUE(SelectObject(canvas.dc(), stock));  // still there
    }
    EXPECT_FALSE(GetStockObject(3));  // an index the program never uses
    EXPECT_EQ(GdiLiveObjectCount(), live);
}

TEST(DeleteObject, FreesTheHandleOnceAndTheSlotIsReused)
{
    const std::size_t live = GdiLiveObjectCount();
    const HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
    // Counts are taken relative to `live`, since other objects may exist when the test starts.
    EXPECT_EQ(GdiLiveObjectCount(), live + 1);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(HGDIOBJ{}));
    EXPECT_EQ(GdiLiveObjectCount(), live);
    const HPEN pen = CreatePen(PS_SOLID, 0, 0);
    // The freed slot is handed out again even for another kind of object, so a handle's value
    // alone does not tell which object it was made for.
    EXPECT_EQ(pen.value, brush.value);  // handles are slots in a free list
    DeleteObject(pen);
}

#ifdef VANTREL_HANDLE_GENERATIONS
// Debug builds: a handle kept after DeleteObject, whose slot now holds
// another object, stops the program instead of reaching that object.
TEST(DeleteObjectDeathTest, AStaleHandleStopsTheProgram)
{
    // In this style the child process runs the test program again from the start instead of only
    // forking, which matters when other threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Canvas canvas(1, 1);
    const HPEN old = CreatePen(PS_SOLID, 0, 0);
    DeleteObject(old);
    const HBRUSH now = CreateSolidBrush(0);
    // The test means nothing unless the brush landed in the pen's old slot, so it stops here if it
    // did not.
    ASSERT_EQ(now.value, old.value);
    // The statement runs in a child process, so the parent goes on with its canvas and objects
    // unchanged. The text is matched against what the child writes to standard error.
    EXPECT_DEATH(SelectObject(canvas.dc(), old), "stale GDI object handle");
    EXPECT_DEATH(DeleteObject(old), "stale GDI object handle");
    DeleteObject(now);
}
#endif

TEST(DeleteObject, ASelectedObjectKeepsDrawingFromTheContextsCopy)
{
    Canvas canvas(3, 1);
    // The pen borrows the brush colour so that its pixels show as `o` in the picture.
    const HPEN pen = CreatePen(PS_SOLID, 0, gdi_test::kBrushColor);
    SelectObject(canvas.dc(), pen);
    DeleteObject(pen);
    MoveTo(canvas.dc(), 0, 0);
    LineTo(canvas.dc(), 2, 0);
    // The line leaves out its end point: from 0 to 2 it draws pixels 0 and 1.
    EXPECT_EQ(canvas.picture(), "oo.\n");
}

TEST(DeleteObject, ABitmapDeletedWhileSelectedStaysDrawable)
{
    const HDC dc = CreateCompatibleDC(HDC{});
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
    const HBITMAP placeholder = SelectObject(dc, bitmap);
    DeleteObject(bitmap);
    // The bitmap's handle is already deleted, yet the context still has pixels to draw on until
    // another bitmap is selected.
    EXPECT_TRUE(Rectangle(dc, 0, 0, 2, 2));
    SelectObject(dc, placeholder);
    DeleteDC(dc);
}

TEST(DeviceContexts, MemoryContextsAndBitmapsCheckTheirLimits)
{
    const std::size_t contexts = GdiLiveDeviceContextCount();
    const HDC dc = CreateCompatibleDC(HDC{});
    EXPECT_EQ(GdiLiveDeviceContextCount(), contexts + 1);
    // A bitmap needs a positive width and height; zero and negative sizes give an empty handle.
    EXPECT_FALSE(CreateCompatibleBitmap(dc, 0, 5));
    EXPECT_FALSE(CreateCompatibleBitmap(dc, 5, -1));
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_EQ(GdiLiveDeviceContextCount(), contexts);
    EXPECT_FALSE(Rectangle(dc, 0, 0, 1, 1));  // a deleted context draws nothing
}

TEST(DeviceContexts, ANewBitmapIsBlackAndAnImageContextDrawsIntoTheCallersImage)
{
    Canvas canvas(2, 1);
    const HBITMAP fresh = CreateCompatibleBitmap(canvas.dc(), 2, 1);
    EXPECT_EQ(GetBitmapImage(fresh).pixel(1, 0), qRgb(0, 0, 0));
    DeleteObject(fresh);

    QImage backBuffer(3, 2, QImage::Format_ARGB32);
    // A QImage of a given size starts with undefined pixels, so it is filled before anything is
    // compared.
    backBuffer.fill(Qt::white);
    // The context draws into the caller's image through this pointer, so the image has to outlive
    // the context.
    const HDC dc = CreateImageDC(&backBuffer);
    SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
    SelectObject(dc, GetStockObject(NULL_PEN));
    // Right and bottom are exclusive: the fill covers columns 1 and 2 and rows 0 and 1. With the
    // null pen there is no outline, so pixel (0, 0) stays white and (2, 1) is grey.
    Rectangle(dc, 1, 0, 3, 2);
    DeleteDC(dc);
    EXPECT_EQ(backBuffer.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(backBuffer.pixel(2, 1), qRgb(0xC0, 0xC0, 0xC0));
}

TEST(MoveTo, ReturnsThePreviousPositionPacked)
{
    Canvas canvas(1, 1);
    MoveTo(canvas.dc(), 3, -2);
    const uint32_t previous = MoveTo(canvas.dc(), 0, 0);
    // The packed value has x in the low 16 bits and y in the high 16, here 0xFFFE0003. The casts
    // to int16_t bring back the sign, so 0xFFFE reads as -2.
    EXPECT_EQ(static_cast<int16_t>(previous & 0xFFFF), 3);
    EXPECT_EQ(static_cast<int16_t>(previous >> 16), -2);
}

}  // namespace
