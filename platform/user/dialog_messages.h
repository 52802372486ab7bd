#pragma once
// The keyboard of a modeless dialog, for loops that dispatch messages
// themselves (a print job's abort procedure): Enter presses the default
// button, Escape cancels, and every other message for the dialog or one of
// its controls goes to it.

#include "platform/user/user_types.h"

// Handles the message when it is meant for the dialog or one of its
// controls and returns true; false (and nothing done) otherwise, and for no
// dialog.
bool IsDialogMessage(HWND dialog, MSG* message);
