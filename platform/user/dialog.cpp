/*
 * Builds dialogs out of templates, as window records with Qt widgets behind them, and runs them on
 * the program's own message queue. Making a dialog and initialising it are separate steps: every
 * control exists before the procedure gets WM_INITDIALOG, and the window is shown only after that.
 * A modal dialog then runs its own message loop with the owner disabled, while a modeless one
 * returns to the caller at once. Ending a dialog only marks its record and hides it; the modal
 * loop sees the mark, reads the result and destroys the window.
 */
#include "platform/user/dialog.h"

#include "platform/user/dialog_control_order.h"
#include "platform/user/dialog_labels.h"
#include "platform/user/dialog_messages.h"
#include "platform/user/message_queue.h"
#include "platform/user/resource_types.h"
#include "platform/user/window.h"
#include "platform/user/window_records.h"
#include "platform/user/window_styles.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <utility>

namespace {

// Used for both axes, so a template of 100 by 50 units has a client area of 200 by 100 pixels.
constexpr int kPixelsPerDialogUnit = 2;

// The hook lives inside the function and is built on first use, so it can be set during static
// initialisation too. While it is empty, DialogBoxIndirect skips the call.
ModalDialogHook& Hook()
{
    static ModalDialogHook hook;
    return hook;
}

// The products are computed as int, so 20000 units give 40000 pixels instead of wrapping at the
// 16-bit limit.
QRect PixelRect(int16_t x, int16_t y, int16_t width, int16_t height)
{
    return QRect(x * kPixelsPerDialogUnit, y * kPixelsPerDialogUnit, width * kPixelsPerDialogUnit,
                 height * kPixelsPerDialogUnit);
}

// The parent owns the widget returned, and the position is relative to that parent. A template
// without text gives an empty one; list boxes ignore the text.
QWidget* MakeControl(const ControlTemplate& control, QWidget* parent)
{
    const QString text = QString::fromLocal8Bit(control.text ? control.text : "");
    QWidget* widget = nullptr;
    switch (control.kind) {
    case ControlKind::Static: {
        auto* label = new QLabel(text, parent);
        // Static texts break between words, as two-line labels need.
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        widget = label;
        break;
    }
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto* push = new QPushButton(text, parent);
        push->setDefault(control.kind == ControlKind::DefPushButton);
        // In a Qt dialog an auto-default button becomes the default when it takes the focus. With
        // this off, the template alone decides which button is the default.
        push->setAutoDefault(false);
        widget = push;
        break;
    }
    case ControlKind::CheckBox: widget = new QCheckBox(text, parent); break;
    case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(text, parent);
        // Radio groups are the window layer's (CheckRadioButton may leave a
        // whole group unchecked): Qt must not keep them.
        radio->setAutoExclusive(false);
        widget = radio;
        break;
    }
    case ControlKind::Edit: widget = new QLineEdit(text, parent); break;
    case ControlKind::GroupBox: widget = new QGroupBox(text, parent); break;
    case ControlKind::ListBox: {
        auto* list = new QListWidget(parent);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        // Qt may measure one row and use it for all, which agrees with KeepWholeRows in
        // controls.cpp: it divides the list's height by the height of row 0.
        list->setUniformItemSizes(true);
        widget = list;
        break;
    }
    }
    widget->setGeometry(PixelRect(control.x, control.y, control.width, control.height));
    // A group box covers the controls inside it. At the bottom of the stack it neither hides nor
    // takes clicks from those the template lists before it.
    if (control.kind == ControlKind::GroupBox) widget->lower();
    // Tab and Shift+Tab visit the tab stops in template order (the order the
    // widgets are made in); other controls take the focus only when clicked.
    if (widget->focusPolicy() != Qt::NoFocus)
        widget->setFocusPolicy((control.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    return widget;
}

// Arrow keys on a radio button are the dialog manager's (they move within
// the button's group), not Qt's, which would walk every control.
class RadioArrowKeys final : public QObject {
public:
    // The control is also the filter's parent, so the filter is deleted together with the button
    // it watches.
    RadioArrowKeys(HWND button, QObject* parent) : QObject(parent), button_(button) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const uint16_t virtualKey = user::VirtualKeyFromQt(key->key());
        const bool arrow = virtualKey == VK_LEFT || virtualKey == VK_RIGHT || virtualKey == VK_UP || virtualKey == VK_DOWN;
        // Arrows on the numeric keypad carry the keypad modifier and still count. With Shift, Ctrl
        // or Alt held, the key goes on to Qt.
        if (!arrow || (key->modifiers() & ~Qt::KeypadModifier)) return false;
        MSG message;
        message.hwnd = button_;
        message.message = event->type() == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP;
        message.wParam = virtualKey;
        // The key is queued, not handled here, so it reaches IsDialogMessage through the message
        // loop like other input. Returning true then keeps Qt from acting on it as well.
        user::PostInputMessage(message);
        return true;
    }

private:
    HWND button_;
};

// Radio buttons next to each other in the template form one group, unless
// one of them starts a new group with WS_GROUP.
uint16_t NextButtonGroup(const ControlTemplate& control, const ControlTemplate* previous, uint16_t group)
{
    // Starting from 0, the controls radio, radio, check box, radio get groups 1, 1, 2, 3: the last
    // radio button does not follow another one directly, so it starts anew even without WS_GROUP.
    const bool continues = previous && previous->kind == ControlKind::RadioButton &&
                           control.kind == ControlKind::RadioButton && !(control.style & WS_GROUP);
    return continues ? group : static_cast<uint16_t>(group + 1);
}

QWidget* OwnerFrame(HWND owner)
{
    user::WindowRecord* record = user::FindWindowRecord(owner);
    return record ? record->frame.get() : nullptr;
}

// The dialog's record is used again after the controls' records are added, so adding a record must
// not move the earlier ones. An empty handle means that a record could not be had.
HWND MakeDialog(const DialogTemplate& layout, HWND owner, DLGPROC procedure, bool modal)
{
    user::WindowRecord* made = user::AddWindowRecord();
    if (!made) return HWND{};
    user::WindowRecord& record = *made;
    const HWND dialog = record.handle;
    // EndDialog accepts only records that have a procedure, which is how it tells a dialog from
    // its controls.
    record.dialogProcedure = procedure;
    record.style = layout.style;
    record.frame = std::make_unique<user::FrameWidget>(dialog);
    record.frame->setWindowTitle(QString::fromLocal8Bit(layout.caption ? layout.caption : ""));
    record.frame->setClientSize(PixelRect(0, 0, layout.width, layout.height).size());
    POINT origin{0, 0};
    // The template's position counts from the corner of the owner's client area: x = 10 puts the
    // dialog 20 pixels to the right of it.
    ClientToScreen(owner, &origin);
    record.frame->move(origin.x + layout.x * kPixelsPerDialogUnit, origin.y + layout.y * kPixelsPerDialogUnit);

    // Keys that reach no control are the dialog's (Return, Esc, Tab).
    record.frame->setFocusPolicy(Qt::NoFocus);
    user::ApplyWindowStyle(*record.frame, layout.style, {.dialog = true, .modal = modal}, OwnerFrame(owner));

    QWidget* client = record.frame->client();
    const ControlTemplate* previous = nullptr;
    uint16_t group = 0;
    for (const ControlTemplate& control : layout.controls) {
        group = NextButtonGroup(control, previous, group);
        previous = &control;
        user::WindowRecord* madeControl = user::AddWindowRecord();
        if (!madeControl) {
            // The caller gets only an empty handle and could not take down the half-built dialog
            // itself.
            DestroyWindow(dialog);
            return HWND{};
        }
        user::WindowRecord& controlRecord = *madeControl;
        controlRecord.parent = dialog;
        controlRecord.controlId = control.id;
        controlRecord.style = control.style;
        controlRecord.buttonGroup = group;
        controlRecord.control = MakeControl(control, client);
        if (control.kind == ControlKind::RadioButton)
            controlRecord.control->installEventFilter(new RadioArrowKeys(controlRecord.handle, controlRecord.control));
        // This reads the record's control, style and handle, so it comes after they are filled in.
        user::ConnectControlNotifications(controlRecord, dialog);
    }
    user::NameControlsByLabels(dialog);
    user::UseClassicPalette(*record.frame);
    return dialog;
}

// A procedure that answers WM_INITDIALOG with non-zero leaves the focus to
// the dialog: its first tab stop. Zero means it placed the focus itself;
// one that says so and placed none gets the first tab stop too, or the
// dialog would open with the keyboard going nowhere until a Tab.
void InitializeDialog(HWND dialog)
{
    // The procedure may end or destroy the dialog during this call, so the record is looked up
    // only afterwards.
    const bool procedurePlacedFocus = SendMessage(dialog, WM_INITDIALOG, 0, 0) == 0;
    const user::WindowRecord* record = user::FindWindowRecord(dialog);
    if (!record || !record->frame) return;
    if (procedurePlacedFocus && record->frame->focusWidget()) return;
    for (const user::WindowRecord* control : user::DialogControls(dialog))
        if ((control->style & WS_TABSTOP) && control->control->isEnabled()) {
            // With the Tab reason an edit field selects its whole text, so typing replaces it.
            control->control->setFocus(Qt::TabFocusReason);
            return;
        }
}

// Disabling the frame also disables the widgets inside it. An owner without a record or a frame is
// left alone.
void EnableOwner(HWND owner, bool enabled)
{
    if (user::WindowRecord* record = user::FindWindowRecord(owner))
        if (record->frame) record->frame->setEnabled(enabled);
}

}  // namespace

namespace user {

LRESULT DefDialogProc(HWND dialog, uint16_t message, WPARAM, LPARAM)
{
    switch (message) {
    // Closing acts as pressing Cancel: the command is posted, and the dialog's procedure decides
    // whether to end.
    case WM_CLOSE: PostMessage(dialog, WM_COMMAND, IDCANCEL, 0); return 0;
    case WM_PAINT:
        if (WindowRecord* record = FindWindowRecord(dialog)) record->invalid = QRect();
        return 0;
    default: return 0;
    }
}

}  // namespace user

void SetModalDialogHook(ModalDialogHook hook) { Hook() = std::move(hook); }

int16_t DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure)
{
    const DialogTemplate* layout = FindDialogTemplate(templateName ? templateName : "");
    return layout ? DialogBoxIndirect(instance, *layout, owner, procedure) : -1;
}

int16_t DialogBoxIndirect(HINSTANCE, const DialogTemplate& layout, HWND owner, DLGPROC procedure)
{
    if (!procedure) return -1;
    const HWND dialog = MakeDialog(layout, owner, procedure, true);
    if (!dialog) return -1;
    // The owner takes no input from before WM_INITDIALOG until the dialog has been destroyed.
    EnableOwner(owner, false);
    InitializeDialog(dialog);
    // A procedure may call EndDialog while handling WM_INITDIALOG. The dialog is then never shown,
    // the hook is not called, and the loop below stops on its first pass.
    if (user::WindowRecord* record = user::FindWindowRecord(dialog); record && !record->dialogEnded) {
        ShowWindow(dialog, SW_SHOW);
        if (Hook()) Hook()(dialog);
    }
    MSG message;
    for (;;) {
        // Looked up on every pass, because handling a message may have ended or destroyed the
        // dialog. Testing before GetMessage avoids waiting for another message once it has ended.
        user::WindowRecord* record = user::FindWindowRecord(dialog);
        if (!record || record->dialogEnded) break;
        if (!GetMessage(&message, HWND{}, 0, 0)) {
            PostQuitMessage(static_cast<int16_t>(message.wParam));  // the main loop ends too
            break;
        }
        // Keys for the dialog are its dialog manager's first.
        if (IsDialogMessage(dialog, &message)) continue;
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    // The result is read before DestroyWindow, while the record still exists. If the dialog was
    // already destroyed, the result is 0.
    const user::WindowRecord* record = user::FindWindowRecord(dialog);
    const int16_t result = record ? record->dialogResult : 0;
    DestroyWindow(dialog);
    EnableOwner(owner, true);
    return result;
}

// The owner stays enabled and no loop runs here: the caller's own loop has to deliver the dialog's
// messages.
HWND CreateDialog(HINSTANCE, const char* templateName, HWND owner, DLGPROC procedure)
{
    const DialogTemplate* layout = FindDialogTemplate(templateName ? templateName : "");
    if (!layout || !procedure) return HWND{};
    const HWND dialog = MakeDialog(*layout, owner, procedure, false);
    if (!dialog) return HWND{};
    InitializeDialog(dialog);
    if (IsWindow(dialog)) ShowWindow(dialog, SW_SHOW);
    return dialog;
}

// Nothing is destroyed here, so the procedure can go on using its dialog until it returns, and the
// modal loop can still read the result. A modeless dialog is only hidden.
bool EndDialog(HWND dialog, int16_t result)
{
    user::WindowRecord* record = user::FindWindowRecord(dialog);
    if (!record || !record->dialogProcedure) return false;
    record->dialogEnded = true;
    record->dialogResult = result;
    if (record->frame) record->frame->hide();
    return true;
}

HWND GetDlgItem(HWND dialog, uint16_t controlId)
{
    HWND found;
    user::ForEachWindowRecord([&](user::WindowRecord& record) {
        // The walk does not stop at a match, so the test on found keeps the first control when
        // several share an id.
        if (!found && record.parent == dialog && record.controlId == controlId) found = record.handle;
    });
    return found;
}

uint16_t GetDlgCtrlID(HWND control)
{
    const user::WindowRecord* record = user::FindWindowRecord(control);
    return record ? record->controlId : 0;
}
