#pragma once
// Files dragged from another program and dropped on a window: a window that
// accepts them receives WM_DROPFILES with a drop handle in wParam, reads the
// names from it and lets it go. Only local files are taken; a drag of
// anything else is refused while it is over the window.

#include "platform/user/user_types.h"

#include <cstdint>
#include <string>

// Whether the window takes dropped files from now on.
void DragAcceptFiles(HWND window, bool accept);

// The number of files of the drop, and each name (a local path), in the
// order the other program gave them; nothing for a handle that is gone.
uint16_t DragQueryFileCount(WPARAM drop);
std::string DragQueryFile(WPARAM drop, uint16_t index);

// The drop has been read: its handle goes.
void DragFinish(WPARAM drop);
