// Accelerators: a table's keys send their commands, as the main loop
// translates them.

#include "platform/user/accelerator.h"
#include "platform/user/menu.h"
#include "platform/user/qt_user_bridge.h"
#include "platform/user/window.h"
#include "resources/menus.h"
#include "tests/user/window_test_support.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

// Gives each test a recording window with the chart menu and the accelerator table. The window
// layer is state shared between tests, so it is reset both before and after each one.
class AcceleratorTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetWindowLayer();
        window_ = MakeRecordingWindow(LoadMenu(HINSTANCE{}, kChartMenuName));
        table_ = LoadAccelerators(HINSTANCE{}, kAccelTableName);
        PumpMessages();
        SeenMessages().clear();
    }
    void TearDown() override { ResetWindowLayer(); }

    // Clicks the key on the window's widget, pumps the messages through the table and returns the
    // wParam of each WM_COMMAND in order of arrival. The other messages stay in SeenMessages()
    // until the next call, for a test to look at.
    std::vector<WPARAM> CommandsAfter(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        SeenMessages().clear();
        QTest::keyClick(WindowWidget(window_), key, modifiers);
        PumpMessages(window_, table_);
        std::vector<WPARAM> commands;
        for (const SeenMessage& seen : SeenMessages())
            if (seen.message == WM_COMMAND) {
                EXPECT_EQ(HIWORD(seen.lParam), 1);  // marked as an accelerator's
                commands.push_back(seen.wParam);
            }
        return commands;
    }

    HWND window_;
    HACCEL table_;
};

// An empty list means the key must send no command. The whole list is compared, so a command sent
// twice fails too: Ctrl+B must give {140}, not {140, 140}.
struct KeyCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::vector<WPARAM> commands;
};

TEST_F(AcceleratorTest, EachKeyOfTheTableSendsItsCommand)
{
    ASSERT_TRUE(table_);
    const KeyCase cases[] = {
        {Qt::Key_B, Qt::ControlModifier, {140}}, {Qt::Key_L, Qt::ControlModifier, {130}},
        {Qt::Key_P, Qt::ControlModifier, {120}}, {Qt::Key_A, Qt::ControlModifier, {2000}},
        {Qt::Key_G, Qt::ControlModifier, {250}}, {Qt::Key_O, Qt::ControlModifier, {200}},
        {Qt::Key_C, Qt::ControlModifier, {240}}, {Qt::Key_Q, Qt::ControlModifier, {110}},
        {Qt::Key_S, Qt::ControlModifier, {160}}, {Qt::Key_Insert, Qt::ControlModifier, {220}},
        // Print: its own key press, not Point Chart's character as well.
        {Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, {180}},
        // Not accelerators: plain letters, Insert alone, Shift+Ctrl+Insert, F1.
        {Qt::Key_B, Qt::NoModifier, {}},          {Qt::Key_Insert, Qt::NoModifier, {}},
        {Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier, {}}, {Qt::Key_F1, Qt::NoModifier, {}},
    };
    for (const KeyCase& keyCase : cases)
        EXPECT_EQ(CommandsAfter(keyCase.key, keyCase.modifiers), keyCase.commands) << "key " << keyCase.key;
}

TEST_F(AcceleratorTest, TheKeyOfAGrayedItemIsSwallowed)
{
    // Command 200 is the one Ctrl+O sends in the test above. With its item grayed the key must
    // bring neither that command nor a WM_CHAR, which the loop below checks in the messages
    // CommandsAfter left behind.
    EnableMenuItem(GetMenu(window_), 200, MF_GRAYED);
    EXPECT_TRUE(CommandsAfter(Qt::Key_O, Qt::ControlModifier).empty());
    for (const SeenMessage& seen : SeenMessages()) EXPECT_NE(seen.message, WM_CHAR);
}

TEST_F(AcceleratorTest, OnlyTheNamedWindowsMessagesAreTranslated)
{
    MSG typed;
    // One more than window_'s value, so the handle cannot equal window_. Character 2 is what
    // Ctrl+B types, a key that has a command in the first test.
    typed.hwnd = HWND(static_cast<uint16_t>(window_.value + 1));
    typed.message = WM_CHAR;
    typed.wParam = 2;
    EXPECT_FALSE(TranslateAccelerator(window_, table_, &typed));
    EXPECT_FALSE(LoadAccelerators(HINSTANCE{}, "NO_TABLE"));
}

}  // namespace
