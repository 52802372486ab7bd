// Menus: built from the resources, read back, changed, and shown on the
// desktop; a click on an item posts its command.

#include "platform/user/accessibility.h"
#include "platform/user/menu.h"
#include "platform/user/qt_user_bridge.h"
#include "platform/user/window.h"
#include "resources/menus.h"
#include "tests/user/window_test_support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

namespace {

// Checks the menu layer from both sides: the tests change or read items through menu handles and
// then look at the QAction and QMenu objects that MenuItemAction leads to. Every fixture test
// starts from a reset window layer and a fresh window carrying "chartmenu", whose top-level handle
// is the root of the lookups. Clicks are made with trigger() and reach the log of SeenMessages
// only after PumpMessages has run.
class MenuTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetWindowLayer();
        window_ = MakeRecordingWindow(LoadMenu(HINSTANCE{}, "chartmenu"));
        menu_ = GetMenu(window_);
        PumpMessages();
        // The log outlives a test, and showing the window fills it; it is emptied so that tests
        // can count their own messages from zero.
        SeenMessages().clear();
    }
    void TearDown() override { ResetWindowLayer(); }

    HWND window_;
    HMENU menu_;
};

TEST_F(MenuTest, ChartMenuHoldsItsPopupsAndItems)
{
    ASSERT_EQ(GetMenuItemCount(menu_), 6);
    const char* popups[] = {"&File", "&Scope", "&Chart Type", "&Grid", "Color &Scheme", "Help"};
    for (int16_t i = 0; i < 6; ++i) {
        EXPECT_EQ(GetMenuString(menu_, static_cast<uint16_t>(i), MF_BYPOSITION), popups[i]);
        EXPECT_EQ(GetMenuItemID(menu_, i), -1);
        EXPECT_TRUE(GetSubMenu(menu_, i));
    }
    const HMENU file = GetSubMenu(menu_, 0);
    ASSERT_EQ(GetMenuItemCount(file), 11);
    EXPECT_EQ(GetMenuItemID(file, 0), 101);
    EXPECT_EQ(GetMenuItemID(file, 4), 0);
    EXPECT_EQ(GetMenuState(file, 4, MF_BYPOSITION), MF_SEPARATOR);
    EXPECT_EQ(GetMenuString(menu_, 110, MF_BYCOMMAND), "E&xit\b^Q");
    EXPECT_EQ(GetMenuString(menu_, 200, MF_BYCOMMAND), "Chart &Options...  \b^O");
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(menu_, 4)), 1);  // the placeholder
}

TEST_F(MenuTest, CheckAndEnableReturnThePreviousStateAndShowOnTheDesktop)
{
    // The result is the state before the call, so the second, identical call reports the mark set
    // by the first. An unknown command gives -1.
    EXPECT_EQ(CheckMenuItem(menu_, 140, MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(CheckMenuItem(menu_, 140, MF_CHECKED), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(menu_, 9999, MF_CHECKED), -1);
    EXPECT_EQ(EnableMenuItem(menu_, 200, MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(menu_, 200, MF_BYCOMMAND), MF_GRAYED);

    const HMENU chartType = GetSubMenu(menu_, 2);
    QAction* bar = MenuItemAction(chartType, 0);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isChecked());
    EXPECT_EQ(bar->text(), "&Bar Chart \t^B");  // "\b" right-aligns: the desktop's tab
    EXPECT_FALSE(MenuItemAction(chartType, 4)->isEnabled());
    // The same QAction is asked again: the change must reach the existing object, not a
    // replacement.
    CheckMenuItem(menu_, 140, MF_UNCHECKED);
    EXPECT_FALSE(bar->isChecked());
}

TEST_F(MenuTest, AppendAndDeleteKeepTheDesktopMenuInStep)
{
    const HMENU scope = GetSubMenu(menu_, 1);
    QMenu* shown = qobject_cast<QMenu*>(MenuItemAction(menu_, 1)->menu());
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(AppendMenu(scope, MF_STRING, 4000, "Column #1"));
    EXPECT_TRUE(AppendMenu(scope, MF_STRING, 4001, "Column #2"));
    // Scope starts with two entries, so the new ones take positions 2 and 3. Deleting position 2
    // moves 4001 from 3 to 2.
    EXPECT_EQ(shown->actions().size(), 4);
    EXPECT_TRUE(DeleteMenu(scope, 2, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemID(scope, 2), 4001);
    EXPECT_EQ(shown->actions().size(), 3);
    EXPECT_EQ(shown->actions().back()->text(), "Column #2");
    // Deleting by command also works from the top-level menu. Afterwards position 2 is past the
    // end, so the next delete fails and changes nothing.
    EXPECT_TRUE(DeleteMenu(menu_, 4001, MF_BYCOMMAND));
    EXPECT_FALSE(DeleteMenu(scope, 2, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(scope), 2);
}

TEST_F(MenuTest, ClickingAnItemPostsItsCommandToTheWindow)
{
    MenuItemAction(GetSubMenu(menu_, 5), 3)->trigger();  // "&About Vantrel"
    PumpMessages();
    ASSERT_EQ(SeenMessages().size(), 1u);
    EXPECT_EQ(SeenMessages()[0].message, WM_COMMAND);
    EXPECT_EQ(SeenMessages()[0].wParam, 150);
}

TEST_F(MenuTest, AClickLeavesTheMarksToTheProgram)
{
    // The recording window changes no mark: a checked item stays checked
    // and an unchecked one unchecked on the desktop, as in the menu.
    CheckMenuItem(menu_, 140, MF_CHECKED);
    const HMENU chartType = GetSubMenu(menu_, 2);
    for (int16_t position : {0, 1}) {
        QAction* item = MenuItemAction(chartType, position);
        // Read before the click, since Qt flips a checkable action by itself when it is triggered;
        // the mark must be back at this value after the pump.
        const bool checked = GetMenuState(chartType, static_cast<uint16_t>(position), MF_BYPOSITION) & MF_CHECKED;
        item->trigger();
        PumpMessages();
        EXPECT_EQ(item->isChecked(), checked) << "position " << position;
    }
    EXPECT_EQ(SeenMessages().size(), 2u);
}

TEST_F(MenuTest, ASeparatorAtThePopupsEndIsShown)
{
    // The Scope popup of an empty document ends in its separator.
    QMenu* scope = qobject_cast<QMenu*>(MenuItemAction(menu_, 1)->menu());
    ASSERT_NE(scope, nullptr);
    // popup() returns at once, and showing the menu lays it out. QMenu by default hides a
    // separator at its end, which would leave that action an empty geometry.
    scope->popup(QPoint(0, 0));
    EXPECT_FALSE(scope->actionGeometry(MenuItemAction(GetSubMenu(menu_, 1), 1)).isEmpty());
    scope->hide();
}

TEST(MenuResourcesTest, UnknownNamesGiveNothing)
{
    EXPECT_FALSE(LoadMenu(HINSTANCE{}, "NoSuchMenu"));
    // A null menu counts as -1, which keeps it apart from an empty menu's 0.
    EXPECT_EQ(GetMenuItemCount(HMENU{}), -1);
    EXPECT_FALSE(GetSubMenu(HMENU{}, 0));
}

}  // namespace

// What a screen reader hears of an item: its name without the shortcut text
// and the mnemonic's mark, and the shortcut in the desktop's words.
TEST(MenuItemAccessibility, NameAndAcceleratorComeApartFromTheItemsText)
{
    struct Case {
        const char* text;  // as the desktop shows it ("\b" already a tab)
        const char* name;
        const char* accelerator;
    };
    const Case cases[] = {
        {"E&xit\t^Q", "Exit", "Ctrl+Q"},
        {"Show Grid  \t", "Show Grid", ""},
        {"Chart &Options...  \t^O", "Chart Options...", "Ctrl+O"},
        {"&Print...\tCtrl+Shift+P", "Print...", "Ctrl+Shift+P"},
        {"&Help  \tF1", "Help", "F1"},
        {"&Others Schemes...  ^C", "Others Schemes...", "Ctrl+C"},
        {"Copy &&  Paste", "Copy & Paste", ""},  // "&&" is an ampersand; one blank is no separator
        {"A ^ B", "A ^ B", ""},
        {"Odd\tShift+", "Odd", "Shift+"},  // no key the desktop knows: said as written
        {"Trailing&", "Trailing", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(user::MenuItemName(QString::fromUtf8(c.text)).toStdString(), c.name);
        EXPECT_EQ(user::MenuItemAccelerator(QString::fromUtf8(c.text)).toStdString(), c.accelerator);
    }
}
