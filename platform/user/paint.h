#pragma once
// Drawing into a window: every window keeps a back buffer the size of its
// client area, which the desktop shows. BeginPaint and GetDC give a device
// context on it; EndPaint and ReleaseDC show what was drawn.

#include "platform/user/user_types.h"

// Marks the window painted and fills paint with the area that was waiting.
// No device context for a window without a client area.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
void EndPaint(HWND window, const PAINTSTRUCT* paint);

HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
