// The dialog host: a template becomes a dialog of widgets at two pixels per
// dialog unit, and a click reaches the dialog procedure as WM_COMMAND.

#include "platform/user/dialog.h"
#include "platform/user/qt_user_bridge.h"
#include "platform/user/window.h"
#include "tests/user/window_test_support.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include <array>
#include <vector>

namespace {

constexpr std::array<ControlTemplate, 3> kControls{{
    {ControlKind::Static, 100, "Label", 5, 5, 60, 8},
    {ControlKind::DefPushButton, 105, "OK", 10, 30, 40, 14},
    {ControlKind::PushButton, 109, "Cancel", 60, 30, 40, 14},
}};
constexpr DialogTemplate kTemplate{"TEST", "Test Dialog", 20, 10, 120, 50, WS_POPUP | WS_CAPTION, kControls};

std::vector<SeenMessage> dialogMessages;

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
        SetModalDialogHook({});
        ResetWindowLayer();
    }
    HWND owner_;
};

TEST_F(DialogHostTest, ClickingOkEndsTheModalDialogWithItsResult)
{
    QSize client;
    QRect okGeometry;
    bool ownerEnabled = true;
    SetModalDialogHook([&](HWND dialog) {
        RECT rect;
        GetClientRect(dialog, &rect);
        client = QSize(rect.right, rect.bottom);
        auto* ok = qobject_cast<QPushButton*>(WindowWidget(GetDlgItem(dialog, 105)));
        ASSERT_NE(ok, nullptr);
        okGeometry = ok->geometry();
        ownerEnabled = WindowWidget(owner_)->isEnabled();
        ok->click();
    });
    EXPECT_EQ(DialogBoxIndirect(HINSTANCE{}, kTemplate, owner_, TestDialogProc), 1);
    EXPECT_EQ(client, QSize(240, 100));
    EXPECT_EQ(okGeometry, QRect(20, 60, 80, 28));
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(WindowWidget(owner_)->isEnabled());
    ASSERT_FALSE(dialogMessages.empty());
    EXPECT_EQ(dialogMessages[0].message, WM_INITDIALOG);
    std::vector<SeenMessage> commands;
    for (const SeenMessage& seen : dialogMessages)
        if (seen.message == WM_COMMAND) commands.push_back(seen);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, 105);
    EXPECT_EQ(HIWORD(commands[0].lParam), BN_CLICKED);
}

TEST_F(DialogHostTest, ClosingTheDialogIsItsCancel)
{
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
    EXPECT_EQ(DialogBox(HINSTANCE{}, "NO_TEMPLATE", owner_, procedure), -1);
}

}  // namespace
