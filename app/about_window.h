#pragma once
// The About window: a small window showing the title picture, nothing else.

#include "platform/user/user_types.h"

// Opens one more About window 20 pixels right of and 40 below the main
// window's client origin.
void OpenAboutWindow(HWND mainWindow);

LRESULT ABOUTPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
