#pragma once
// Where the window layer meets Qt, for tests and the program's start:
// the widgets behind handles, and tearing everything down.

#include "platform/user/user_types.h"

#include <QImage>

class QAction;
class QWidget;

// The window's top-level widget (a dialog's too), or a control's widget.
QWidget* WindowWidget(HWND window);
// The client area's widget (what the desktop shows the back buffer in).
QWidget* WindowClientWidget(HWND window);
// What the window's back buffer holds: its last drawing.
QImage WindowBackBuffer(HWND window);
// The desktop action of the menu item at that position (a click on it is
// action->trigger()); nullptr before the menu is in a window.
QAction* MenuItemAction(HMENU menu, int16_t position);

// Destroys every window (without messages), menu, class and queued message,
// and closes the help window: the state before the first window. Tests call
// it between cases; the program before its Qt application ends.
void ResetWindowLayer();
