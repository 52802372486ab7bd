#pragma once
// The colour scheme dialog ("COLORSCHEME"): every loaded scheme in a list,
// with a small preview of the selected scheme's colours. OK (or a double
// click) makes the selected scheme the current one and ends with 1; Cancel
// and Close end with 0 and keep the scheme in use. With no scheme loaded the
// list is empty, nothing is previewed and OK keeps currentScheme.

#include "platform/gdi/gdi_types.h"
#include "platform/user/user_types.h"

// The preview's place in the dialog's client area, in pixels.
inline constexpr RECT kSchemePreviewRect{225, 170, 350, 296};

int16_t COLORSCHEMEDLG(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
