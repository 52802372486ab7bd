#include "app/empty_state.h"

#include "app/window_globals.h"
#include "platform/gdi/gdi.h"
#include "render/draw_context.h"
#include "render/fill_rect_color.h"

void PaintEmptyState(RECT clientRect)
{
    const auto [l, t, r, b] = clientRect;
    FillRectColor(l, t, r, b, RGB(192, 192, 192));
    if (r - l <= 300 || b - t <= 250) return;
    const HDC memory = CreateCompatibleDC(DrawContext.hdc);
    if (!memory) return;
    const HBITMAP previous = SelectObject(memory, titleBitmap);
    // 140 and 121 centre the 280 x 243 picture; the copy never takes more
    // than the picture holds, however large the area asked for.
    BitBlt(DrawContext.hdc, static_cast<int16_t>((l + r) / 2 - 140), static_cast<int16_t>((t + b) / 2 - 121), 500,
           500, memory, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
}
