#pragma once
// The dialog manager: the keyboard of a dialog, for every loop that runs one
// (the modal dialog's own loop, a print job's abort procedure). Return
// presses the push button with the focus or else the default push button
// (IDOK when there is none), Esc sends IDCANCEL, the arrow keys move within
// a group of radio buttons, and every other message for the dialog or one of
// its controls goes to it. Tab and Shift+Tab (through the tab stops), Space
// on a button and Alt+letter mnemonics are handled by the controls' widgets,
// as are the keys a control uses itself (arrows in a list, text in an edit).

#include "platform/user/user_types.h"

// Handles the message when it is meant for the dialog or one of its
// controls and returns true; false (and nothing done) otherwise, and for no
// dialog.
bool IsDialogMessage(HWND dialog, MSG* message);
