/*
 * Shows a modal Qt message box and turns the button pressed into an ID result. A hook that is set
 * takes over the whole call before any window is looked up. Otherwise one list of choices, picked
 * by the low bits of type, supplies the buttons, the default and the result.
 */
#include "platform/user/message_box.h"

#include "platform/user/accessibility.h"
#include "platform/user/message_box_icons.h"
#include "platform/user/window_records.h"
#include "platform/user/window_styles.h"

#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>

namespace {

MessageBoxHook& Hook()
{
    static MessageBoxHook hook;
    return hook;
}

}  // namespace

void SetMessageBoxHook(MessageBoxHook hook) { Hook() = std::move(hook); }

int16_t MessageBox(HWND owner, const char* text, const char* caption, uint16_t type)
{
    if (Hook()) return Hook()(owner, text, caption, type);
    const user::WindowRecord* record = user::FindWindowRecord(owner);
    // An owner with no record or no frame gives a box without a parent.
    QMessageBox box(QMessageBox::NoIcon, QString::fromLocal8Bit(caption ? caption : "Error"),
                    QString::fromLocal8Bit(text ? text : ""), QMessageBox::NoButton,
                    record && record->frame ? record->frame.get() : nullptr);
    struct Choice {
        QMessageBox::StandardButton button;
        int16_t result;
    };
    std::vector<Choice> choices;
    // The low four bits choose the buttons: MB_YESNO with MB_ICONQUESTION is 0x0024, which masks
    // to 4. Values without a case get OK alone.
    switch (type & 0x000F) {
    case MB_OKCANCEL: choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_YESNO: choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    default: choices = {{QMessageBox::Ok, IDOK}}; break;
    }
    // Drawn here, not the theme's: the theme's icons would change the look.
    if (const QImage icon = user::ClassicMessageBoxIcon(type); !icon.isNull()) box.setIconPixmap(QPixmap::fromImage(icon));
    // The order matters: the first choice becomes the default, the last one the result of closing
    // the box.
    for (const Choice& choice : choices) box.addButton(choice.button);
    box.setDefaultButton(choices.front().button);
    user::UseClassicPalette(box);
    user::SetAccessibleFrameRole(box, true);  // a modal dialog to a screen reader
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const Choice& choice : choices)
        if (choice.button == pressed) return choice.result;
    // Closing the box counts as its last button (Cancel, No), or OK.
    return choices.back().result;
}
