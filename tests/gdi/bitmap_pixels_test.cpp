// A bitmap's own pixels: a new bitmap is black until drawn into, however the
// first drawing covers it; and a copy within one bitmap reads the pixels as
// they were before it.

#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/gdi/qt_bridge.h"
#include "tests/gdi/canvas.h"

using gdi_test::Canvas;
using gdi_test::Rows;

namespace {

// A picture as the canvas prints it, of any bitmap, from the words as
// stored: memory never written may read as black but for its top byte.
std::string Picture(HBITMAP bitmap)
{
    const QImage pixels = GetBitmapImage(bitmap);
    std::string text;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            switch (row[x]) {
            case 0xFFFFFFFFu: text += '.'; break;
            case 0xFF000000u: text += '#'; break;
            default: text += '?';
            }
        }
        text += '\n';
    }
    return text;
}

struct FirstDrawing {
    const char* name;
    RECT box;      // a white box without an outline; empty: nothing drawn
    RECT clip;     // selected first; empty: none
    std::string picture;
};

class NewBitmap : public testing::TestWithParam<FirstDrawing> {};

TEST_P(NewBitmap, IsBlackWhereTheFirstDrawingLeavesIt)
{
    const FirstDrawing& drawing = GetParam();
    const HDC dc = CreateCompatibleDC(HDC{});
    const HBITMAP bitmap = CreateCompatibleBitmap(HDC{}, 4, 3);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    if (drawing.clip.right > drawing.clip.left) {
        const HRGN region = CreateRectRgn(drawing.clip.left, drawing.clip.top, drawing.clip.right, drawing.clip.bottom);
        SelectClipRgn(dc, region);
        DeleteObject(region);
    }
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    SelectObject(dc, GetStockObject(NULL_PEN));
    if (drawing.box.right > drawing.box.left)
        Rectangle(dc, drawing.box.left, drawing.box.top, drawing.box.right, drawing.box.bottom);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, previous);
    DeleteDC(dc);
    EXPECT_EQ(Picture(bitmap), drawing.picture);
    DeleteObject(bitmap);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, NewBitmap,
    testing::Values(FirstDrawing{"Nothing", {}, {}, Rows({"####", "####", "####"})},
                    FirstDrawing{"PartOfIt", {1, 1, 3, 3}, {}, Rows({"####", "#..#", "#..#"})},
                    FirstDrawing{"ItsLeftColumns", {0, 0, 2, 3}, {}, Rows({"..##", "..##", "..##"})},
                    FirstDrawing{"ItsTopRows", {0, 0, 4, 2}, {}, Rows({"....", "....", "####"})},
                    FirstDrawing{"AllOfIt", {0, 0, 4, 3}, {}, Rows({"....", "....", "...."})},
                    FirstDrawing{"BeyondItsEdges", {-5, -5, 40, 30}, {}, Rows({"....", "....", "...."})},
                    FirstDrawing{"AllOfItThroughAClip", {0, 0, 4, 3}, {0, 0, 4, 2}, Rows({"....", "....", "####"})}),
    [](const testing::TestParamInfo<FirstDrawing>& tested) { return tested.param.name; });

struct InPlaceCopy {
    const char* name;
    int16_t x, y, width, height, sourceX, sourceY;
    std::string picture;
};

class CopyWithinOneBitmap : public testing::TestWithParam<InPlaceCopy> {};

// Before the copy the left half's top rows are red ('o'), the rest white.
TEST_P(CopyWithinOneBitmap, ReadsThePixelsAsTheyWereBeforeIt)
{
    const InPlaceCopy& copy = GetParam();
    Canvas canvas(4, 4);
    const HBRUSH red = CreateSolidBrush(gdi_test::kBrushColor);
    SelectObject(canvas.dc(), red);
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    Rectangle(canvas.dc(), 0, 0, 2, 2);
    SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
    SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(red);
    EXPECT_TRUE(BitBlt(canvas.dc(), copy.x, copy.y, copy.width, copy.height, canvas.dc(), copy.sourceX, copy.sourceY,
                       SRCCOPY));
    EXPECT_EQ(canvas.picture(), copy.picture);
}

INSTANTIATE_TEST_SUITE_P(
    Overlaps, CopyWithinOneBitmap,
    testing::Values(InPlaceCopy{"OneRowDown", 0, 1, 4, 3, 0, 0, Rows({"oo..", "oo..", "oo..", "...."})},
                    InPlaceCopy{"OneColumnRight", 1, 0, 3, 4, 0, 0, Rows({"ooo.", "ooo.", "....", "...."})},
                    InPlaceCopy{"OneRowUp", 0, 0, 4, 3, 0, 1, Rows({"oo..", "....", "....", "...."})},
                    InPlaceCopy{"OntoItself", 0, 0, 4, 4, 0, 0, Rows({"oo..", "oo..", "....", "...."})}),
    [](const testing::TestParamInfo<InPlaceCopy>& tested) { return tested.param.name; });

}  // namespace
