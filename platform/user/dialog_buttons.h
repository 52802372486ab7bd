#pragma once
// The buttons a dialog ends by. OK stores what the dialog shows and ends it
// with 1; Cancel, Esc (the dialog manager sends IDCANCEL for it) and the
// Close of the window's menu end it with 0 and store nothing. One answer
// for every dialog, so that Esc and Close always do what Cancel does.

#include "platform/user/user_types.h"

#include <cstdint>
#include <functional>
#include <optional>

struct DialogButtons {
    uint16_t ok;
    uint16_t cancel;
};

// For a dialog procedure's WM_COMMAND and WM_CLOSE: when the message is
// one of the buttons', answers it and returns the procedure's result (1);
// nothing for every other message. store runs for OK and returns whether
// the dialog may end: false keeps it open (a refusal it has told the user).
std::optional<int16_t> AnswerDialogButtons(HWND dialog, uint16_t message, WPARAM wParam, DialogButtons buttons,
                                           const std::function<bool()>& store);
