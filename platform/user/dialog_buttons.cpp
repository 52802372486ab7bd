/*
 * Tells a dialog's closing messages from the rest; the cancel test runs first, so store is called
 * only for an OK that does not also count as a cancel.
 */
#include "platform/user/dialog_buttons.h"

#include "platform/user/dialog.h"

namespace {

bool Cancels(uint16_t message, WPARAM wParam, DialogButtons buttons)
{
    if (message == WM_CLOSE) return true;
    return message == WM_COMMAND && (wParam == buttons.cancel || wParam == static_cast<WPARAM>(IDCANCEL));
}

}  // namespace

std::optional<int16_t> AnswerDialogButtons(HWND dialog, uint16_t message, WPARAM wParam, DialogButtons buttons,
                                           const std::function<bool()>& store)
{
    if (Cancels(message, wParam, buttons)) {
        EndDialog(dialog, 0);
        return 1;
    }
    if (message == WM_COMMAND && wParam == buttons.ok) {
        // When store refuses, the message still counts as answered.
        if (store()) EndDialog(dialog, 1);
        return 1;
    }
    return std::nullopt;
}
