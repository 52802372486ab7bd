// The commands of the menu and the accelerators, through the clicks and keys
// a user gives.

#include "document/document.h"
#include "document/color_schemes.h"
#include "platform/user/dialog.h"
#include "platform/user/dialog_controls.h"
#include "platform/user/help.h"
#include "platform/user/menu.h"
#include "platform/user/message_queue.h"
#include "platform/user/qt_user_bridge.h"
#include "platform/user/window.h"
#include "tests/app/window_program_fixture.h"

#include <QAction>
#include <QTest>
#include <QWidget>

#include <algorithm>

namespace {

using Commands = std::vector<int>;

// Drives the program's main window through menu clicks, key presses and command messages, then
// checks the shared state they change: the scope, the current kind, the column records, the scheme
// and the menu's check marks. Each test starts with a two-column file loaded. Clicks and keys take
// the user's route, while a directly dispatched command bypasses the queue, so that a repaint it
// requests can still be seen waiting there.
class CommandsTest : public WindowProgramTest {
protected:
    void SetUp() override
    {
        WindowProgramTest::SetUp();
        Start({WriteDataFile("two.dat", 2)});
    }
    // Whether a command asked for a repaint: the queue then offers WM_PAINT.
    bool RepaintWaiting() const
    {
        // PM_NOREMOVE leaves the paint in the queue, so asking does not change the answer for a
        // later check.
        MSG message;
        return PeekMessage(&message, mainWindow, WM_PAINT, WM_PAINT, PM_NOREMOVE);
    }
    // Despite the name nothing is queued: DispatchMessage runs the window procedure before
    // returning, so callers can check the state at once.
    void PostAndDispatchCommand(uint16_t commandId)
    {
        // Only the command: a paint it asks for stays for RepaintWaiting.
        MSG message;
        message.hwnd = mainWindow;
        message.message = WM_COMMAND;
        message.wParam = commandId;
        DispatchMessage(&message);
    }
};

TEST_F(CommandsTest, ChartKindForOneColumnInScope)
{
    // A column's command is 4000 plus its zero-based index, so "Column #2" gives 4001 and Scope 1.
    ClickMenuItem(1, 3);  // "Column #2"
    EXPECT_EQ(Scope, 1);
    EXPECT_EQ(CheckedCommands(1), (Commands{4001}));
    EXPECT_EQ(CheckedCommands(2), (Commands{140}));
    // A nonzero style shows that choosing a kind also resets the column's style to 0.
    columns[1].style = 5;
    PressKey(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(currentKind, ChartKind::Line);
    EXPECT_EQ(columns[1].chartKind, ChartKind::Line);
    EXPECT_EQ(columns[1].style, 0);
    EXPECT_EQ(columns[0].chartKind, ChartKind::Bar);
    EXPECT_EQ(CheckedCommands(2), (Commands{130}));
}

TEST_F(CommandsTest, AColumnItemShowsItsColumnsKindWithoutRepainting)
{
    // Written straight into the record, so currentKind can become Point only if command 4000 reads
    // the column back.
    columns[0].chartKind = ChartKind::Point;
    PostAndDispatchCommand(4000);
    EXPECT_EQ(currentKind, ChartKind::Point);
    EXPECT_EQ(CheckedCommands(2), (Commands{120}));
    EXPECT_FALSE(RepaintWaiting());
    // All columns takes the column's mark away and leaves the kind marks.
    PressKey(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Scope, ScopeAll);
    EXPECT_EQ(CheckedCommands(1), (Commands{2000}));
    EXPECT_EQ(CheckedCommands(2), (Commands{120}));
}

TEST_F(CommandsTest, KindKeysSetEveryColumnInScopeAll)
{
    const struct {
        Qt::Key key;
        ChartKind kind;
        int item;
    } cases[] = {{Qt::Key_P, ChartKind::Point, 120}, {Qt::Key_L, ChartKind::Line, 130}, {Qt::Key_B, ChartKind::Bar, 140}};
    for (const auto& c : cases) {
        PressKey(c.key, Qt::ControlModifier);
        EXPECT_EQ(currentKind, c.kind);
        EXPECT_EQ(columns[0].chartKind, c.kind);
        EXPECT_EQ(columns[1].chartKind, c.kind);
        EXPECT_EQ(CheckedCommands(2), (Commands{c.item}));
    }
    // The last key left Bar, so 120 is a real change; dispatched directly, its paint request stays
    // visible.
    PostAndDispatchCommand(120);
    EXPECT_TRUE(RepaintWaiting());
}

TEST_F(CommandsTest, ACommandBeyondTheColumnTableSetsOnlyTheScope)
{
    columns[0].chartKind = ChartKind::Point;
    PostAndDispatchCommand(4000 + kMaxColumns);  // 4301: no record to read
    // Scope takes 301 although the table ends at index 300; the kind and both menu marks stay as
    // they were.
    EXPECT_EQ(Scope, kMaxColumns);
    EXPECT_EQ(currentKind, ChartKind::Bar);
    EXPECT_EQ(CheckedCommands(1), (Commands{2000}));
    EXPECT_EQ(CheckedCommands(2), (Commands{140}));
    PostAndDispatchCommand(4300);  // the last record: read like any other
    EXPECT_EQ(Scope, 300);
    // Scope 300 is valid, but a two-column file has no menu item for it, so neither a column nor
    // "All columns" is marked.
    EXPECT_EQ(CheckedCommands(1), Commands{});
}

TEST_F(CommandsTest, SchemeItemsChooseTheSchemeAndItsMark)
{
    ClickMenuItem(4, 3);
    EXPECT_EQ(currentScheme, 3);
    EXPECT_EQ(CheckedCommands(4), (Commands{5003}));
    // Scheme commands count from 5000, so 5007 selects scheme 7.
    PostAndDispatchCommand(5007);
    EXPECT_EQ(currentScheme, 7);
    EXPECT_TRUE(RepaintWaiting());
}

TEST_F(CommandsTest, ShowGridSwitchesTheGridAndItsMark)
{
    ClickMenuItem(3, 0);
    EXPECT_EQ(gridOptions.showGrid, 0);
    EXPECT_EQ(CheckedCommands(3), Commands{});
    ClickMenuItem(3, 0);
    EXPECT_EQ(gridOptions.showGrid, 1);
    EXPECT_EQ(CheckedCommands(3), (Commands{260}));
}

TEST_F(CommandsTest, CtrlSDoesNothing)
{
    const auto before = Shown();
    const ChartKind kind = currentKind;
    PressKey(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(RepaintWaiting());
    EXPECT_EQ(currentKind, kind);
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(CheckedCommands(2), (Commands{140}));
}

TEST_F(CommandsTest, ExitByKeyAndByMenuEndsTheLoop)
{
    QTest::keyClick(WindowWidget(mainWindow), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(RunPendingMessages());
    const std::vector<std::string> file = ItemTexts(0);
    const auto exit = std::find(file.begin(), file.end(), "E&xit\b^Q");
    ASSERT_NE(exit, file.end());
    // The item is triggered by its position in the menu, found from its text, so the test does not
    // depend on the order of the File menu.
    MenuItemAction(Popup(0), static_cast<int16_t>(exit - file.begin()))->trigger();
    EXPECT_TRUE(RunPendingMessages());
}

TEST_F(CommandsTest, CommandsWaitNeitherForAPaintNorForAPrintJob)
{
    painting = 1;
    PostAndDispatchCommand(120);
    EXPECT_EQ(currentKind, ChartKind::Bar);
    // Cleared before the second half, so that only the printing flag can hold the command back
    // there.
    painting = 0;
    printing = 1;
    PostAndDispatchCommand(120);
    EXPECT_EQ(currentKind, ChartKind::Bar);
    printing = 0;
}

TEST_F(CommandsTest, HelpCommandsOpenTheirPages)
{
    ClickMenuItem(5, 0);
    EXPECT_EQ(HelpWindowPage(), "vantrel.html");
    ClickMenuItem(5, 2);
    EXPECT_EQ(HelpWindowPage(), "help_on_help.html");
}

// Button 105 accepts a dialog and 109 leaves it. Commands 240 and 250 repaint after 105 only, and
// 290 after neither.
TEST_F(CommandsTest, OptionsDialogCommandsRepaintOnlyAfterOkAndTheSchemeMarkFollows)
{
    struct Case {
        uint16_t command;
        uint16_t button;  // what the user presses in the dialog
        bool repaints;
    };
    const Case cases[] = {
        {240, 109, false}, {240, 105, true}, {250, 109, false},
        {250, 105, true},  {290, 105, false}, {290, 109, false},
    };
    for (const Case& c : cases) {
        // Empties the queue first, so a paint left by the previous case is not counted for this
        // one.
        ASSERT_FALSE(RunPendingMessages());
        // The hook must be in place before the command is dispatched, because the dialog runs
        // inside that call; the posted button press then ends it.
        SetModalDialogHook([&](HWND dialog) {
            // The tenth scheme has no menu item.
            if (c.command == 240) SendDlgItemMessage(dialog, 104, LB_SETCURSEL, 9, LPARAM{0});
            PostMessage(dialog, WM_COMMAND, c.button, 0);
        });
        PostAndDispatchCommand(c.command);
        SetModalDialogHook({});
        EXPECT_EQ(RepaintWaiting(), c.repaints) << c.command << " " << c.button;
    }
    // Index 9 was accepted in the second case, and the later dialogs leave it alone.
    EXPECT_EQ(currentScheme, 9);
    EXPECT_EQ(CheckedCommands(4), Commands{}) << "a scheme beyond the eighth has no item to check";
}

TEST_F(CommandsTest, ChartOptionsAndPrintAreGrayedExactlyWhileNoDocumentIsLoaded)
{
    EXPECT_FALSE(Grayed(200));
    EXPECT_FALSE(Grayed(180));
    layout.columnCount = 0;  // as after the copy that empties the document
    // WM_NULL asks for no action; it only gives the message loop something to process, after which
    // the graying matches the new column count.
    PostMessage(mainWindow, WM_NULL, 0, 0);
    RunPendingMessages();
    EXPECT_TRUE(Grayed(200));
    EXPECT_TRUE(Grayed(180));
    EXPECT_FALSE(Grayed(280));
}

}  // namespace
