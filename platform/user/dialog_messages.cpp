#include "platform/user/dialog_messages.h"

#include "platform/user/dialog_control_order.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"
#include "platform/user/window_records.h"

#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

bool BelongsTo(HWND dialog, HWND window)
{
    if (window == dialog) return true;
    const user::WindowRecord* record = user::FindWindowRecord(window);
    return record && record->parent == dialog;
}

// Return presses the push button that has the focus, else the dialog's
// default push button; IDOK when it has none.
uint16_t ButtonForReturn(HWND dialog)
{
    const std::vector<user::WindowRecord*> controls = user::DialogControls(dialog);
    const user::WindowRecord* frame = user::FindWindowRecord(dialog);
    const QWidget* focused = frame && frame->frame ? frame->frame->focusWidget() : nullptr;
    for (const user::WindowRecord* record : controls)
        if (record->control == focused && qobject_cast<QPushButton*>(record->control)) return record->controlId;
    for (const user::WindowRecord* record : controls) {
        const auto* button = qobject_cast<QPushButton*>(record->control);
        if (button && button->isDefault()) return record->controlId;
    }
    return static_cast<uint16_t>(IDOK);
}

void PostButtonCommand(HWND dialog, uint16_t id) { PostMessage(dialog, WM_COMMAND, id, MAKELPARAM(0, BN_CLICKED)); }

// The arrow keys move the focus to the next (or previous) radio button of
// the same group, round at the ends, and check it as a click would.
bool MoveInRadioGroup(HWND button, int step)
{
    const user::WindowRecord* from = user::FindWindowRecord(button);
    if (!from || !qobject_cast<QRadioButton*>(from->control)) return false;
    std::vector<user::WindowRecord*> group = user::DialogControls(from->parent);
    std::erase_if(group, [&](const user::WindowRecord* record) {
        return record->buttonGroup != from->buttonGroup || !qobject_cast<QRadioButton*>(record->control) ||
               !record->control->isEnabled();
    });
    const auto at = std::ranges::find(group, from);
    if (at == group.end()) return true;
    const auto size = static_cast<std::ptrdiff_t>(group.size());
    const std::ptrdiff_t next = ((at - group.begin()) + step + size) % size;
    auto* radio = static_cast<QRadioButton*>(group[static_cast<size_t>(next)]->control);
    radio->setFocus(Qt::TabFocusReason);
    if (!radio->isChecked()) radio->click();
    return true;
}

bool HandleDialogKey(HWND dialog, const MSG& message)
{
    switch (message.wParam) {
    case VK_RETURN: PostButtonCommand(dialog, ButtonForReturn(dialog)); return true;
    case VK_ESCAPE: PostButtonCommand(dialog, static_cast<uint16_t>(IDCANCEL)); return true;
    case VK_LEFT:
    case VK_UP: return MoveInRadioGroup(message.hwnd, -1);
    case VK_RIGHT:
    case VK_DOWN: return MoveInRadioGroup(message.hwnd, 1);
    default: return false;
    }
}

}  // namespace

bool IsDialogMessage(HWND dialog, MSG* message)
{
    if (!dialog || !message || !IsWindow(dialog) || !BelongsTo(dialog, message->hwnd)) return false;
    if (message->message == WM_KEYDOWN && HandleDialogKey(dialog, *message)) return true;
    // Key messages are the dialog's to interpret: no WM_CHAR is made.
    DispatchMessage(message);
    return true;
}
