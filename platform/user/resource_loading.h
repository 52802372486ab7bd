#pragma once
// Cursors, icons and bitmaps from the program's resources, and the cursor
// shown over the program's windows.

#include "platform/user/user_types.h"

// instance 0 with IDC_ARROW or IDC_WAIT: the system cursor; 0 otherwise.
HCURSOR LoadCursor(HINSTANCE instance, int cursorId);
// Shows the cursor over every window of the program until the next call;
// returns the cursor shown before.
HCURSOR SetCursor(HCURSOR cursor);

// "CHART_ICON" (names without regard to case); 0 for a name there is none of.
HICON LoadIcon(HINSTANCE instance, const char* name);
// A new bitmap holding the picture ("BMP_TITLE"), to be freed with
// DeleteObject; 0 for a name there is none of.
HBITMAP LoadBitmap(HINSTANCE instance, const char* name);
