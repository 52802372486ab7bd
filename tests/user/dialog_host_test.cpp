// The dialog host: a template becomes a dialog of widgets at two pixels per
// dialog unit, and a click reaches the dialog procedure as WM_COMMAND.

#include "platform/user/dialog.h"
#include "platform/user/dialog_controls.h"
#include "platform/user/qt_user_bridge.h"
#include "platform/user/window.h"
#include "tests/user/window_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>
#include <vector>

namespace {

// Positions and sizes are in dialog units. The procedure below ends the dialog on the ids 105 and
// 109.
constexpr std::array<ControlTemplate, 3> kControls{{
    {ControlKind::Static, 100, "Label", 5, 5, 60, 8},
    {ControlKind::DefPushButton, 105, "OK", 10, 30, 40, 14},
    {ControlKind::PushButton, 109, "Cancel", 60, 30, 40, 14},
}};
constexpr DialogTemplate kTemplate{"TEST", "Test Dialog", 20, 10, 120, 50, WS_POPUP | WS_CAPTION, kControls};

// Kept outside the fixture because the dialog procedure is a plain function that cannot reach the
// fixture's members. SetUp empties it.
std::vector<SeenMessage> dialogMessages;

// Records every message before acting on it, so the tests can check order and number. OK ends the
// dialog with 1 and Cancel with 0; a return of 0 leaves the message to the host.
int16_t TestDialogProc(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    dialogMessages.push_back({dialog, message, wParam, lParam});
    if (message == WM_INITDIALOG) return 1;
    if (message == WM_COMMAND && (wParam == 105 || wParam == 109)) {
        EndDialog(dialog, wParam == 105 ? 1 : 0);
        return 1;
    }
    return 0;
}

// Each test starts with an empty message record and a fresh owner window. Since DialogBoxIndirect
// returns only when the dialog has ended, the tests act on the open dialog from a modal dialog
// hook.
class DialogHostTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetWindowLayer();
        dialogMessages.clear();
        owner_ = MakeRecordingWindow();
    }
    void TearDown() override
    {
        // The hooks capture locals of the test by reference, so none may stay installed after the
        // test has returned.
        SetModalDialogHook({});
        ResetWindowLayer();
    }
    HWND owner_;
};

TEST_F(DialogHostTest, ClickingOkEndsTheModalDialogWithItsResult)
{
    QSize client;
    QRect okGeometry;
    // Starts as true so that the check below fails if the hook never runs.
    bool ownerEnabled = true;
    // Geometry and the owner's state are copied out here, while the dialog is open. The click
    // comes last because it ends the dialog.
    SetModalDialogHook([&](HWND dialog) {
        RECT rect;
        GetClientRect(dialog, &rect);
        client = QSize(rect.right, rect.bottom);
        auto* ok = qobject_cast<QPushButton*>(WindowWidget(GetDlgItem(dialog, 105)));
        // A failed ASSERT leaves only this lambda, not the test, and the dialog would then still
        // be open.
        ASSERT_NE(ok, nullptr);
        okGeometry = ok->geometry();
        ownerEnabled = WindowWidget(owner_)->isEnabled();
        ok->click();
    });
    EXPECT_EQ(DialogBoxIndirect(HINSTANCE{}, kTemplate, owner_, TestDialogProc), 1);
    EXPECT_EQ(client, QSize(240, 100));
    // Twice the template's numbers: 10, 30, 40 and 14 units become 20, 60, 80 and 28 pixels, as
    // 120 x 50 became 240 x 100 above.
    EXPECT_EQ(okGeometry, QRect(20, 60, 80, 28));
    EXPECT_FALSE(ownerEnabled);
    // The owner is disabled only while the modal dialog is open and must be usable again
    // afterwards.
    EXPECT_TRUE(WindowWidget(owner_)->isEnabled());
    ASSERT_FALSE(dialogMessages.empty());
    EXPECT_EQ(dialogMessages[0].message, WM_INITDIALOG);
    std::vector<SeenMessage> commands;
    for (const SeenMessage& seen : dialogMessages)
        if (seen.message == WM_COMMAND) commands.push_back(seen);
    // One click must bring exactly one command; a second would mean that the click was reported
    // twice.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, 105);
    // The low word of wParam has the control's id, and the high word of lParam has the
    // notification code.
    EXPECT_EQ(HIWORD(commands[0].lParam), BN_CLICKED);
}

TEST_F(DialogHostTest, ClosingTheDialogIsItsCancel)
{
    // Closes the widget itself, the way a window's close button does, instead of sending a message
    // to the procedure.
    SetModalDialogHook([&](HWND dialog) { WindowWidget(dialog)->close(); });
    dialogMessages.clear();
    // The procedure leaves WM_CLOSE to the host, which sends IDCANCEL; the
    // test procedure ends on 109 only, so it answers the close itself here.
    auto procedure = [](HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam) -> int16_t {
        if (message == WM_COMMAND && wParam == IDCANCEL) {
            EndDialog(dialog, 0);
            return 1;
        }
        return TestDialogProc(dialog, message, wParam, lParam);
    };
    EXPECT_EQ(DialogBoxIndirect(HINSTANCE{}, kTemplate, owner_, procedure), 0);
    // A template name that is not found gives -1, which differs from the 0 of a cancelled dialog.
    EXPECT_EQ(DialogBox(HINSTANCE{}, "NO_TEMPLATE", owner_, procedure), -1);
}


// The dialog manager's keys: which command a key press on a control brings.
constexpr std::array<ControlTemplate, 9> kKeyboardControls{{
    {ControlKind::Static, 100, "Name:", 5, 5, 60, 8},
    {ControlKind::Edit, 110, "", 5, 15, 60, 12, WS_TABSTOP},
    {ControlKind::DefPushButton, 105, "OK", 80, 5, 40, 14, WS_TABSTOP},
    {ControlKind::PushButton, 109, "Cancel", 80, 25, 40, 14, WS_TABSTOP},
    {ControlKind::RadioButton, 201, "One", 5, 40, 40, 12, WS_GROUP | WS_TABSTOP},
    {ControlKind::RadioButton, 202, "Two", 5, 52, 40, 12},
    {ControlKind::RadioButton, 203, "Three", 5, 64, 40, 12},
    {ControlKind::RadioButton, 204, "Other", 5, 76, 40, 12, WS_GROUP | WS_TABSTOP},
    {ControlKind::PushButton, 120, "&Apply", 80, 45, 40, 14, WS_TABSTOP},
}};
// One template covers an edit box, a default button, a group of three radio buttons (201 to 203)
// and a group of one (204). WS_GROUP starts each radio group, so 204 marks the end of the first.
constexpr DialogTemplate kKeyboardTemplate{"KEYS", "Keys", 20, 10, 130, 95, WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                                           kKeyboardControls};
// The same without a default push button.
constexpr std::array<ControlTemplate, 2> kNoDefaultControls{{
    {ControlKind::Edit, 110, "", 5, 15, 60, 12, WS_TABSTOP},
    {ControlKind::PushButton, 109, "Cancel", 80, 25, 40, 14, WS_TABSTOP},
}};
// With no default button, Return in the edit box has nothing to press and must bring plain IDOK.
constexpr DialogTemplate kNoDefaultTemplate{"NODEFAULT", "No Default", 20, 10, 130, 50, WS_POPUP | WS_CAPTION,
                                            kNoDefaultControls};

// Ends the dialog with the id of the first command it gets.
int16_t EndOnFirstCommand(HWND dialog, uint16_t message, WPARAM wParam, LPARAM)
{
    // Returning non-zero leaves the first focus to the host; the hook then moves it to the control
    // under test.
    if (message == WM_INITDIALOG) return 1;
    if (message != WM_COMMAND) return 0;
    // The command's id becomes the result of DialogBoxIndirect, which lets a test compare it
    // directly.
    EndDialog(dialog, static_cast<int16_t>(wParam));
    return 1;
}

// One key press and the command it must bring; the name appears in the trace when the case fails.
struct KeyCase {
    const char* name;
    const DialogTemplate* layout;
    uint16_t focused;  // the control the key is pressed on
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int16_t command;   // the command the dialog gets
};

TEST_F(DialogHostTest, AKeyOnAControlBringsTheCommandTheDialogManagerGivesIt)
{
    const KeyCase cases[] = {
        {"Return in an edit box presses the default button", &kKeyboardTemplate, 110, Qt::Key_Return, {}, 105},
        {"Return on a push button presses that button", &kKeyboardTemplate, 109, Qt::Key_Return, {}, 109},
        {"Return without a default button is IDOK", &kNoDefaultTemplate, 110, Qt::Key_Return, {}, IDOK},
        {"Esc is IDCANCEL", &kKeyboardTemplate, 110, Qt::Key_Escape, {}, IDCANCEL},
        {"Space presses the focused button", &kKeyboardTemplate, 109, Qt::Key_Space, {}, 109},
        {"Down checks the next radio button", &kKeyboardTemplate, 201, Qt::Key_Down, {}, 202},
        {"Up from the first goes round to the group's last", &kKeyboardTemplate, 201, Qt::Key_Up, {}, 203},
        {"Down from the last stays in its group", &kKeyboardTemplate, 203, Qt::Key_Down, {}, 201},
        {"Right in a group of one checks that button", &kKeyboardTemplate, 204, Qt::Key_Right, {}, 204},
        {"Alt and a button's mnemonic presses it", &kKeyboardTemplate, 110, Qt::Key_A, Qt::AltModifier, 120},
    };
    // Each case opens a dialog of its own, so focus and checked buttons do not carry over from the
    // case before.
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The hook may hold `c` by reference because it runs inside the DialogBoxIndirect call of
        // the same round. The control is also the timer's context object: once that widget is
        // destroyed, its timer can no longer fire into a later case.
        SetModalDialogHook([&](HWND dialog) {
            QWidget* control = WindowWidget(GetDlgItem(dialog, c.focused));
            control->setFocus();
            // Mnemonics are shortcuts of the window with the focus.
            if (c.modifiers & Qt::AltModifier) QApplication::setActiveWindow(WindowWidget(dialog));
            QTest::keyClick(control, c.key, c.modifiers);
            // A key that brings nothing ends the dialog with 999 instead of
            // leaving it open (a mnemonic's click comes after a short delay).
            QTimer::singleShot(5000, control, [dialog] { PostMessage(dialog, WM_COMMAND, 999, 0); });
        });
        // A key that brings nothing fails here with 999 against the expected id, so the test does
        // not hang.
        EXPECT_EQ(DialogBoxIndirect(HINSTANCE{}, *c.layout, owner_, EndOnFirstCommand), c.command);
    }
}

TEST_F(DialogHostTest, TheFocusStartsWhereTheProcedureSaysOrOnTheFirstTabStop)
{
    // Opens the keyboard dialog with the given procedure and returns the id of the control that
    // has the focus when the hook runs.
    const auto focusedId = [&](DLGPROC procedure) {
        uint16_t focused = 0;
        SetModalDialogHook([&](HWND dialog) {
            // These are the template's tab stops. With the focus on the label, on 202 or 203, or
            // nowhere, the result stays 0 and matches no expectation.
            for (uint16_t id : {110, 105, 109, 201, 204, 120})
                if (WindowWidget(dialog)->focusWidget() == WindowWidget(GetDlgItem(dialog, id))) focused = id;
            // The procedures passed in never end the dialog, so the hook has to.
            EndDialog(dialog, 0);
        });
        DialogBoxIndirect(HINSTANCE{}, kKeyboardTemplate, owner_, procedure);
        return focused;
    };
    // Non-zero: the first control with a tab stop (the label has none).
    EXPECT_EQ(focusedId([](HWND, uint16_t, WPARAM, LPARAM) -> int16_t { return 1; }), 110);
    // Zero: where the procedure put it.
    EXPECT_EQ(focusedId([](HWND dialog, uint16_t message, WPARAM, LPARAM) -> int16_t {
                  // The focus must be set during WM_INITDIALOG, and the 0 returned for it tells
                  // the host to leave the focus there.
                  if (message == WM_INITDIALOG) SetFocus(GetDlgItem(dialog, 109));
                  return 0;
              }),
              109);
}

TEST_F(DialogHostTest, TabStopsAreTheTabChainAndAnEditBoxIsNamedByItsLabel)
{
    SetModalDialogHook([&](HWND dialog) {
        QWidget* edit = WindowWidget(GetDlgItem(dialog, 110));
        // The edit box has no text of its own, so its accessible name comes from the label that
        // precedes it in the template.
        EXPECT_EQ(edit->accessibleName(), "Name:");
        // The radio buttons behind the group's first take the focus only when clicked.
        EXPECT_EQ(WindowWidget(GetDlgItem(dialog, 201))->focusPolicy(), Qt::StrongFocus);
        EXPECT_EQ(WindowWidget(GetDlgItem(dialog, 202))->focusPolicy(), Qt::ClickFocus);
        // Qt's focus chain is a ring through all widgets of the window, including those Tab skips.
        // The walk starts behind the edit box, stops on returning to it and keeps only widgets
        // that accept Tab, so the edit box itself is not in the list.
        std::vector<QWidget*> chain;
        for (QWidget* widget = edit->nextInFocusChain(); widget != edit; widget = widget->nextInFocusChain())
            if (widget->focusPolicy() & Qt::TabFocus) chain.push_back(widget);
        // Template order without the label and without 202 and 203, which have no tab stop: Tab
        // enters the radio group at 201 and goes on to 204.
        const std::vector<QWidget*> expected{WindowWidget(GetDlgItem(dialog, 105)), WindowWidget(GetDlgItem(dialog, 109)),
                                             WindowWidget(GetDlgItem(dialog, 201)), WindowWidget(GetDlgItem(dialog, 204)),
                                             WindowWidget(GetDlgItem(dialog, 120))};
        EXPECT_EQ(chain, expected);
        // No key is pressed in this test, so the dialog is ended here.
        EndDialog(dialog, 0);
    });
    DialogBoxIndirect(HINSTANCE{}, kKeyboardTemplate, owner_, EndOnFirstCommand);
}

}  // namespace

namespace {

// List and edit boxes with labels before them, above them, in a run with a
// folder shown after the label, and none.
constexpr std::array<ControlTemplate, 9> kLabelledControls{{
    {ControlKind::Static, 100, "&Size:", 5, 5, 60, 8},
    {ControlKind::ListBox, 110, nullptr, 5, 14, 60, 40, WS_TABSTOP},
    {ControlKind::ListBox, 111, nullptr, 80, 14, 60, 40, WS_TABSTOP},
    {ControlKind::Static, 101, "Files in", 5, 60, 30, 8},
    {ControlKind::Static, 102, "", 36, 60, 80, 8},
    {ControlKind::ListBox, 112, nullptr, 5, 70, 60, 40, WS_TABSTOP},
    {ControlKind::Edit, 113, "", 80, 70, 40, 12, WS_TABSTOP},
    {ControlKind::DefPushButton, 105, "OK", 80, 90, 40, 14, WS_TABSTOP},
    {ControlKind::Static, 103, "Schemes:", 80, 5, 60, 8},  // above 111, made after it
}};
constexpr DialogTemplate kLabelledTemplate{"LABELS", "Labels", 20, 10, 150, 120, WS_POPUP | WS_CAPTION,
                                           kLabelledControls};

}  // namespace

TEST_F(DialogHostTest, ListAndEditBoxesAreNamedByTheirLabelsAsTheyReadNow)
{
    SetModalDialogHook([&](HWND dialog) {
        const auto name = [&](uint16_t id) { return WindowWidget(GetDlgItem(dialog, id))->accessibleName().toStdString(); };
        EXPECT_EQ(name(110), "Size:");
        EXPECT_EQ(name(111), "Schemes:");
        EXPECT_EQ(name(112), "Files in");
        EXPECT_EQ(name(113), "");
        // The folder after "Files in" is named as it changes, its "&" a
        // character: only the label that is the buddy shows a mnemonic.
        SetDlgItemText(dialog, 102, "/data/A&B");
        EXPECT_EQ(name(112), "Files in /data/A&B");
        const auto* label = qobject_cast<QLabel*>(WindowWidget(GetDlgItem(dialog, 101)));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->buddy(), WindowWidget(GetDlgItem(dialog, 112)));
        EndDialog(dialog, 0);
    });
    DialogBoxIndirect(HINSTANCE{}, kLabelledTemplate, owner_, EndOnFirstCommand);
}
