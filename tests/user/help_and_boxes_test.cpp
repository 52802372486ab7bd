// The help window and message boxes.

#include "platform/user/help.h"
#include "platform/user/message_box.h"
#include "platform/user/qt_user_bridge.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class HelpWindowTest : public testing::Test {
protected:
    void TearDown() override { ResetWindowLayer(); }
};

// The calls build on each other: the second changes the page in the open window and the third
// closes it. The spellings also show that the case of the file name does not matter, while an
// unknown file is refused.
TEST_F(HelpWindowTest, IndexAndHelpOnHelpOpenTheirPagesAndQuitClosesTheWindow)
{
    // An empty page name means that no help window is open.
    EXPECT_EQ(HelpWindowPage(), "");
    EXPECT_TRUE(WinHelp(HWND{}, "VANTREL.HLP", HELP_INDEX, 0));
    EXPECT_EQ(HelpWindowPage(), "vantrel.html");
    EXPECT_TRUE(WinHelp(HWND{}, "Chart.hlp", HELP_HELPONHELP, 0));
    EXPECT_EQ(HelpWindowPage(), "help_on_help.html");
    EXPECT_TRUE(WinHelp(HWND{}, "chart.hlp", HELP_QUIT, 0));
    EXPECT_EQ(HelpWindowPage(), "");
    EXPECT_FALSE(WinHelp(HWND{}, "other.hlp", HELP_INDEX, 0));
}

TEST(MessageBoxTest, TheHookSeesTheBoxAndChoosesItsButton)
{
    std::string seen;
    SetMessageBoxHook([&](HWND, const char* text, const char* caption, uint16_t type) -> int16_t {
        seen = std::string(caption) + "|" + text + "|" + std::to_string(type);
        // The hook's return value becomes the result of MessageBox, in place of a user's click.
        return IDCANCEL;
    });
    EXPECT_EQ(MessageBox(HWND{}, "Text", "Vantrel!", MB_OKCANCEL | MB_ICONERROR), IDCANCEL);
    // 17 is MB_OKCANCEL (1) plus MB_ICONERROR (16).
    EXPECT_EQ(seen, "Vantrel!|Text|17");
    SetMessageBoxHook({});
}

}  // namespace
