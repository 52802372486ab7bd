#pragma once
// One short scene that uses every drawing call the program makes, for
// drawing the same picture through different devices.

#include "platform/gdi/gdi.h"

namespace gdi_test {

inline void DrawScene(HDC dc)
{
    SetWindowExt(dc, 64, 48);
    const HBRUSH background = CreateSolidBrush(RGB(0xC0, 0xC0, 0xC0));
    SelectObject(dc, background);
    SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, 0, 0, 64, 48);
    DeleteObject(background);

    const HBRUSH face = CreateSolidBrush(RGB(200, 30, 40));
    const HPEN outline = CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    SelectObject(dc, face);
    SelectObject(dc, outline);
    Rectangle(dc, 4, 40, 14, 20);  // a bar of a negative value: top below bottom
    Ellipse(dc, 20, 4, 36, 14);
    const POINT star[] = {{40, 30}, {60, 30}, {44, 44}, {50, 24}, {56, 44}};
    Polygon(dc, star, 5);
    const POINT zigzag[] = {{2, 2}, {10, 12}, {18, 2}, {26, 12}};
    Polyline(dc, zigzag, 4);
    DeleteObject(outline);

    const HPEN wide = CreatePen(PS_SOLID, 3, RGB(20, 90, 200));
    SelectObject(dc, wide);
    MoveTo(dc, 2, 46);
    LineTo(dc, 62, 36);
    LineTo(dc, 62, 18);
    const HRGN clip = CreateRectRgn(16, 16, 40, 30);
    SelectClipRgn(dc, clip);
    DeleteObject(clip);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Ellipse(dc, 10, 10, 46, 40);
    const HRGN whole = CreateRectRgn(0, 0, 32000, 32000);
    SelectClipRgn(dc, whole);
    DeleteObject(whole);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveTo(dc, 0, 0);
    LineTo(dc, 63, 47);
    SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
    DeleteObject(wide);
    DeleteObject(face);
}

}  // namespace gdi_test
