/*
 * Makes a captioned popup and paints it by copying the shared titleBitmap, leaving every message
 * other than paint to the default procedure.
 */
#include "app/about_window.h"

#include "app/window_globals.h"
#include "platform/gdi/gdi.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

void OpenAboutWindow(HWND main)
{
    POINT origin{0, 0};
    // CreateWindow places a popup in screen coordinates, so the client origin is converted first:
    // an origin at (100, 80) on screen puts the window at (120, 120).
    ClientToScreen(main, &origin);
    // 282 x 264 outside leaves the picture's 280 x 243 inside the caption
    // and border.
    aboutWindow = CreateWindow(kAboutWindowClass, "About Vantrel...", WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               static_cast<int16_t>(origin.x + 20), static_cast<int16_t>(origin.y + 40), 282, 264,
                               HWND{}, HMENU{}, appInstance, nullptr);
    ShowWindow(aboutWindow, SW_SHOW);
    UpdateWindow(aboutWindow);
}

LRESULT ABOUTPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT) return DefWindowProc(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    if (!dc) return 0;
    if (const HDC memory = CreateCompatibleDC(dc)) {
        const HBITMAP previous = SelectObject(memory, titleBitmap);
        BitBlt(dc, 0, 0, 500, 500, memory, 0, 0, SRCCOPY);
        // titleBitmap outlives this paint and is used by other windows too, so it leaves the
        // context before the context is deleted.
        SelectObject(memory, previous);
        DeleteDC(memory);
    }
    EndPaint(window, &paint);
    return 0;
}
