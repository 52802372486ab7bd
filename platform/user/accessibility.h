#pragma once
// What assistive technology (a screen reader, over the desktop's
// accessibility bus) learns of the window layer's widgets beyond what Qt
// tells by itself: whether a top-level window is a frame or a dialog and
// whether it is modal, a menu item's name without its shortcut text and that
// shortcut as the item's key binding, radio buttons of the window layer's
// own groups as radio buttons, and a client area that shows a chart.

#include <QString>

class QAction;
class QWidget;

namespace user {

// Installs the window layer's accessible interfaces (once; any later call
// does nothing). Qt asks them first for every object it describes.
void EnsureAccessibleInterfaces();

// A top-level widget is a dialog or an ordinary window; its modality is
// read when asked, so a modal dialog reports the modal state.
void SetAccessibleFrameRole(QWidget& frame, bool dialog);

// The action shows a menu item whose text is the menu's ("E&xit\t^Q"):
// the screen reader hears the item's name and its accelerator apart.
void MarkMenuItemAction(QAction& action);

// The widget draws a chart (the main window's client area).
void MarkChartArea(QWidget& area);

// The text as it shows: each "&" that marks a mnemonic taken out, "&&"
// one "&".
QString WithoutMnemonicMarks(const QString& text);

// The name of a menu item of that text: the part before the tab (or before a
// shortcut set off by two blanks, "Others...  ^C"), its "&" marks taken out
// ("&&" stays one "&"), its blanks trimmed.
QString MenuItemName(const QString& text);

// The accelerator the text shows after the name, in the desktop's words
// ("^Q" is "Ctrl+Q", "F1" stays "F1"); empty when it shows none.
QString MenuItemAccelerator(const QString& text);

}  // namespace user
