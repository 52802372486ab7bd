#pragma once
// Message boxes: a modal box with a text, a caption, buttons and an icon.

#include "platform/user/user_types.h"

#include <functional>

// type: MB_OK, MB_OKCANCEL or MB_YESNO, with MB_ICONINFORMATION,
// MB_ICONERROR, MB_ICONEXCLAMATION or MB_ICONQUESTION. A caption of nullptr
// gives the box the caption "Error". Returns the button chosen (IDOK, ...).
int16_t MessageBox(HWND owner, const char* text, const char* caption, uint16_t type);

// Tests see every box here instead of the desktop; the hook's result is the
// button "chosen". An empty hook shows boxes again.
using MessageBoxHook = std::function<int16_t(HWND owner, const char* text, const char* caption, uint16_t type)>;
void SetMessageBoxHook(MessageBoxHook hook);
