#pragma once
// Accelerator tables: keys that send WM_COMMAND to the window as a menu pick
// would.

#include "platform/user/user_types.h"

HACCEL LoadAccelerators(HINSTANCE instance, const char* name);

// For WM_CHAR whose character is in the table, or WM_KEYDOWN of a virtual key
// in it with the same Ctrl, Shift and Alt state: sends WM_COMMAND (lParam
// high word 1) to the window and returns true. A command whose item in the
// window's menu is grayed or disabled is swallowed: true, but nothing sent.
bool TranslateAccelerator(HWND window, HACCEL table, MSG* message);
