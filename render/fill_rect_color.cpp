#include "render/fill_rect_color.h"

#include "platform/gdi/gdi.h"
#include "render/draw_context.h"

#include <utility>

void FillRectColor(int16_t left, int16_t top, int16_t right, int16_t bottom, COLORREF color)
{
    LOGBRUSH fill{BS_SOLID, color, 0};
    HBRUSH brush = CreateBrushIndirect(fill);
    if (!brush)
        return;
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    HDC hdc = DrawContext.hdc;
    HBRUSH previousBrush = SelectObject(hdc, brush);
    HGDIOBJ previousPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    // Rectangle leaves out the right and bottom edge: one more takes them in.
    Rectangle(hdc, left, top, static_cast<int16_t>(right + 1), static_cast<int16_t>(bottom + 1));
    if (!DrawContext.recordingMetafile) {
        SelectObject(hdc, previousBrush);
        SelectObject(hdc, previousPen);
    }
    DeleteObject(brush);
}
