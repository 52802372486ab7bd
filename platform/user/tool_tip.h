#pragma once
// A tooltip: one line of text in a small window beside the pointer, over
// everything, taking neither the focus nor the pointer's clicks. Its window
// carries the text as its title and as its accessible name, so that screen
// readers and desktop tools read what it says. One at a time.

#include "platform/user/user_types.h"

// Shows text near `clientPoint` of window (below and right of the pointer
// there, moved to stay on the screen), replacing the tooltip shown.
void ShowToolTip(HWND window, POINT clientPoint, const char* text);
// Nothing when none is shown.
void HideToolTip();
// The text of the tooltip shown, empty when none is.
const char* ToolTipText();
