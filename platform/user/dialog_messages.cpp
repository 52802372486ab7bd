#include "platform/user/dialog_messages.h"

#include "platform/user/message_queue.h"
#include "platform/user/window.h"
#include "platform/user/window_records.h"

#include <QPushButton>

namespace {

bool BelongsTo(HWND dialog, HWND window)
{
    if (window == dialog) return true;
    const user::WindowRecord* record = user::FindWindowRecord(window);
    return record && record->parent == dialog;
}

// The control id of the dialog's default push button; IDOK when it has none.
uint16_t DefaultButtonId(HWND dialog)
{
    uint16_t id = 0;
    user::ForEachWindowRecord([&](user::WindowRecord& record) {
        const auto* button = qobject_cast<QPushButton*>(record.control);
        if (!id && record.parent == dialog && button && button->isDefault()) id = record.controlId;
    });
    return id ? id : static_cast<uint16_t>(IDOK);
}

void PostButtonCommand(HWND dialog, uint16_t id) { PostMessage(dialog, WM_COMMAND, id, MAKELPARAM(0, BN_CLICKED)); }

}  // namespace

bool IsDialogMessage(HWND dialog, MSG* message)
{
    if (!dialog || !message || !IsWindow(dialog) || !BelongsTo(dialog, message->hwnd)) return false;
    if (message->message == WM_KEYDOWN && message->wParam == VK_RETURN) {
        PostButtonCommand(dialog, DefaultButtonId(dialog));
        return true;
    }
    if (message->message == WM_KEYDOWN && message->wParam == VK_ESCAPE) {
        PostButtonCommand(dialog, static_cast<uint16_t>(IDCANCEL));
        return true;
    }
    // Key messages are the dialog's to interpret: no WM_CHAR is made.
    DispatchMessage(message);
    return true;
}
