/*
 * Reaches a dialog's controls through their window records: a dialog handle and an id give a
 * record, whose Qt widget is then told apart by casts. The text functions share one reading path,
 * so a number is read as text first and converted after, and one set as a number is formatted and
 * then set as text. An id without a record, or a widget of a kind the function does not handle,
 * changes nothing and reads as empty, unchecked or 0.
 */
#include "platform/user/dialog_controls.h"

#include "platform/kernel/decimal.h"
#include "platform/user/dialog.h"
#include "platform/user/dialog_labels.h"
#include "platform/user/window_records.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace {

user::WindowRecord* Control(HWND dialog, uint16_t controlId)
{
    return user::FindWindowRecord(GetDlgItem(dialog, controlId));
}

QAbstractButton* Button(HWND dialog, uint16_t controlId)
{
    const user::WindowRecord* record = Control(dialog, controlId);
    return record ? qobject_cast<QAbstractButton*>(record->control) : nullptr;
}

// A label may show a shortened text, with the full one kept in kWholeTextProperty; that one wins,
// so callers read the real value and not the "..." form.
QString ControlText(const QWidget* widget)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        const QVariant whole = label->property(user::kWholeTextProperty);
        return whole.isValid() ? whole.toString() : label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
    return {};
}

}  // namespace

void SetDlgItemText(HWND dialog, uint16_t controlId, const char* text)
{
    const user::WindowRecord* record = Control(dialog, controlId);
    if (!record || !record->control) return;
    // A null text clears the control.
    const QString value = QString::fromLocal8Bit(text ? text : "");
    QWidget* widget = record->control;
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->setText(value);
    else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(value);
        // An invalid QVariant removes the property. Left in place, an earlier full text would
        // still be what ControlText returns.
        label->setProperty(user::kWholeTextProperty, QVariant());
        user::NameControlsByLabels(dialog);  // the control it labels is called anew
    }
    else if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(value);
    else if (auto* group = qobject_cast<QGroupBox*>(widget)) group->setTitle(value);
}

int GetDlgItemText(HWND dialog, uint16_t controlId, std::span<char> buffer)
{
    if (buffer.empty()) return 0;
    const user::WindowRecord* record = Control(dialog, controlId);
    const QByteArray text = record ? ControlText(record->control).toLocal8Bit() : QByteArray();
    // One byte is kept for the NUL: "abcdef" into a buffer of 5 copies "abcd" and returns 4.
    const size_t length = std::min(static_cast<size_t>(text.size()), buffer.size() - 1);
    std::memcpy(buffer.data(), text.constData(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

void SetDlgItemInt(HWND dialog, uint16_t controlId, uint16_t value, bool isSigned)
{
    // The same 16 bits read two ways: 40000 shows as -25536 when signed.
    const std::string text = isSigned ? std::to_string(static_cast<int16_t>(value)) : std::to_string(value);
    SetDlgItemText(dialog, controlId, text.c_str());
}

int16_t GetDlgItemDecimal(HWND dialog, uint16_t controlId)
{
    std::array<char, kTypedNumberBufferSize> typed{};
    const int length = GetDlgItemText(dialog, controlId, typed);
    return DecimalPrefixInt16(std::string_view(typed.data(), static_cast<size_t>(length)));
}

void CheckDlgButton(HWND dialog, uint16_t controlId, uint16_t check)
{
    // Any value other than BST_UNCHECKED checks the button.
    if (QAbstractButton* button = Button(dialog, controlId)) button->setChecked(check != BST_UNCHECKED);
}

uint16_t IsDlgButtonChecked(HWND dialog, uint16_t controlId)
{
    const QAbstractButton* button = Button(dialog, controlId);
    return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CheckRadioButton(HWND dialog, uint16_t firstId, uint16_t lastId, uint16_t checkId)
{
    // The counter is wider than the ids: with lastId 65535 a 16-bit one would wrap to 0 and the
    // loop would not end.
    for (uint32_t id = firstId; id <= lastId; ++id)
        CheckDlgButton(dialog, static_cast<uint16_t>(id), id == checkId ? BST_CHECKED : BST_UNCHECKED);
}

LRESULT SendDlgItemMessage(HWND dialog, uint16_t controlId, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    user::WindowRecord* record = Control(dialog, controlId);
    return record ? user::ControlMessage(*record, message, wParam, lParam) : 0;
}

LRESULT SendDlgItemMessage(HWND dialog, uint16_t controlId, uint16_t message, WPARAM wParam, const char* text)
{
    user::WindowRecord* record = Control(dialog, controlId);
    return record ? user::ControlMessage(*record, message, wParam, 0, text) : 0;
}

HWND SetFocus(HWND window)
{
    HWND previous;
    // Read before setFocus below, which would change the answer.
    const QWidget* focused = QApplication::focusWidget();
    user::ForEachWindowRecord([&](user::WindowRecord& record) {
        // A record with a frame is matched by that frame, one without by its control widget. Focus
        // in a widget that has no record leaves previous at its default.
        const QWidget* widget = record.frame ? record.frame.get() : record.control;
        if (!previous && widget && widget == focused) previous = record.handle;
    });
    user::WindowRecord* record = user::FindWindowRecord(window);
    QWidget* widget = record ? (record->frame ? record->frame.get() : record->control) : nullptr;
    if (widget) widget->setFocus();
    return previous;
}
