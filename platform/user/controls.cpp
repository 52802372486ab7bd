// What dialog controls answer and tell: the list box and edit messages, and
// the notifications a user's clicks send to the dialog (BN_CLICKED,
// LBN_SELCHANGE, LBN_DBLCLK). Changes the program makes through messages
// notify nothing, as a user's would.

#include "platform/user/message_queue.h"
#include "platform/user/window.h"
#include "platform/user/window_records.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QWidget>

#include <algorithm>

namespace user {
namespace {

void Notify(HWND dialog, const WindowRecord& control, uint16_t code)
{
    PostMessage(dialog, WM_COMMAND, control.controlId, MAKELPARAM(control.handle.value, code));
}

LRESULT CurrentSelection(const QListWidget& list)
{
    const int row = list.currentRow();
    if (row < 0 || !list.item(row) || !list.item(row)->isSelected()) return LB_ERR;
    return row;
}

// A list box shows whole rows: its height shrinks to the last row that fits
// in the template's height, once its rows have a height to measure.
void KeepWholeRows(QListWidget& list)
{
    constexpr char kTemplateHeight[] = "vantrelTemplateHeight";
    if (!list.property(kTemplateHeight).isValid()) list.setProperty(kTemplateHeight, list.height());
    const int row = list.sizeHintForRow(0);
    if (row <= 0) return;
    const int frame = 2 * list.frameWidth();
    const int height = list.property(kTemplateHeight).toInt();
    const int rows = std::max(1, (height - frame) / row);
    list.resize(list.width(), std::min(height, rows * row + frame));
}

LRESULT ListBoxMessage(QListWidget& list, uint16_t message, WPARAM wParam, const char* text)
{
    const QSignalBlocker quiet(list);
    switch (message) {
    case LB_ADDSTRING:
        list.addItem(QString::fromLocal8Bit(text ? text : ""));
        if (list.count() == 1) KeepWholeRows(list);
        return list.count() - 1;
    case LB_RESETCONTENT: list.clear(); return 0;
    case LB_SETCURSEL: {
        const int index = static_cast<int16_t>(wParam);
        if (index < 0 || index >= list.count()) {
            // No selection at all; an index beyond the list is an error too.
            list.clearSelection();
            list.setCurrentRow(-1);
            return LB_ERR;
        }
        list.setCurrentRow(index);
        list.item(index)->setSelected(true);
        list.scrollToItem(list.item(index));
        return index;
    }
    case LB_GETCURSEL: return CurrentSelection(list);
    case LB_GETCOUNT: return list.count();
    default: return 0;
    }
}

LRESULT EditMessage(QLineEdit& edit, uint16_t message, LPARAM lParam)
{
    if (message != EM_SETSEL) return 0;
    const int length = static_cast<int>(edit.text().size());
    const int start = std::min<int>(LOWORD(lParam), length);
    const int end = std::min<int>(HIWORD(lParam), length);
    edit.setSelection(start, std::max(0, end - start));
    return 1;
}

// An automatic radio button checks itself and unchecks the rest of its group.
void CheckInGroup(const WindowRecord& clicked)
{
    ForEachWindowRecord([&](WindowRecord& record) {
        if (record.parent != clicked.parent || record.buttonGroup != clicked.buttonGroup) return;
        if (auto* radio = qobject_cast<QRadioButton*>(record.control)) radio->setChecked(record.handle == clicked.handle);
    });
}

}  // namespace

LRESULT ControlMessage(WindowRecord& control, uint16_t message, WPARAM wParam, LPARAM lParam, const char* textArgument)
{
    // A control told to paint shows what it holds now, not once the event
    // loop next runs (a job that is drawing may not let it run for a while).
    if (message == WM_PAINT) {
        if (control.control) control.control->repaint();
        return 0;
    }
    if (auto* list = qobject_cast<QListWidget*>(control.control)) return ListBoxMessage(*list, message, wParam, textArgument);
    if (auto* edit = qobject_cast<QLineEdit*>(control.control)) return EditMessage(*edit, message, lParam);
    return 0;
}

void ConnectControlNotifications(WindowRecord& control, HWND dialog)
{
    const HWND handle = control.handle;
    if (auto* button = qobject_cast<QAbstractButton*>(control.control)) {
        const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
        QObject::connect(button, &QAbstractButton::clicked, [dialog, handle, radio] {
            const WindowRecord* record = FindWindowRecord(handle);
            if (!record) return;
            if (radio) CheckInGroup(*record);
            Notify(dialog, *record, BN_CLICKED);
        });
        return;
    }
    auto* list = qobject_cast<QListWidget*>(control.control);
    if (!list || !(control.style & LBS_NOTIFY)) return;
    QObject::connect(list, &QListWidget::itemSelectionChanged, [dialog, handle] {
        if (const WindowRecord* record = FindWindowRecord(handle)) Notify(dialog, *record, LBN_SELCHANGE);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, [dialog, handle] {
        if (const WindowRecord* record = FindWindowRecord(handle)) Notify(dialog, *record, LBN_DBLCLK);
    });
}

}  // namespace user
