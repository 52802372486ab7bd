// The help window and message boxes.

#include "platform/user/help.h"
#include "platform/user/message_box.h"
#include "platform/user/message_box_icons.h"
#include "platform/user/qt_user_bridge.h"

#include <gtest/gtest.h>

#include <QImage>

#include <map>
#include <string>

namespace {

// Exercises the help window and the message boxes through their Windows-style calls, with nobody
// at the screen. Help requests change one current page, which the tests read back by name; the
// fixture resets the window layer after each of its tests so that no page carries over. Message
// boxes are answered by an installed hook, and their icons are checked pixel by pixel.
class HelpWindowTest : public testing::Test {
protected:
    void TearDown() override { ResetWindowLayer(); }
};

TEST_F(HelpWindowTest, IndexAndHelpOnHelpOpenTheirPagesAndQuitClosesTheWindow)
{
    EXPECT_EQ(HelpWindowPage(), "");
    EXPECT_TRUE(WinHelp(HWND{}, "VANTREL.HLP", HELP_INDEX, 0));
    EXPECT_EQ(HelpWindowPage(), "vantrel.html");
    // The command outranks the file: chart.hlp is named, yet the help-on-help page opens.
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
        return IDCANCEL;
    });
    EXPECT_EQ(MessageBox(HWND{}, "Text", "Vantrel!", MB_OKCANCEL | MB_ICONERROR), IDCANCEL);
    // 17 is MB_OKCANCEL (1) plus MB_ICONERROR (16): the hook gets the flags combined, as the
    // caller passed them.
    EXPECT_EQ(seen, "Vantrel!|Text|17");
    // The hook holds a reference to the local string, so it must be removed before the test
    // returns.
    SetMessageBoxHook({});
}

// Each kind of box has its own sign on its own ground, drawn with the pure
// colours of the classic palette only (no blended edges); a box without an
// icon flag has none.
TEST(MessageBoxTest, EachIconIsItsClassicSignInTheClassicPalette)
{
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255), blue = qRgb(0, 0, 255);
    const QRgb red = qRgb(255, 0, 0), yellow = qRgb(255, 255, 0);
    const struct {
        uint16_t type;
        QRgb sign, ground;
    } icons[] = {
        {MB_OK | MB_ICONINFORMATION, blue, white},
        {MB_YESNO | MB_ICONQUESTION, blue, white},
        {MB_ICONEXCLAMATION, black, yellow},
        {MB_OKCANCEL | MB_ICONSTOP, white, red},
    };
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.type);
        const QImage image = user::ClassicMessageBoxIcon(icon.type).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(32, 32));
        std::map<QRgb, int> counts;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) != 0) ++counts[image.pixel(x, y)];
        // The palette values have alpha 255, so a half-transparent red pixel is counted above but
        // matches none of them.
        for (const auto& [colour, count] : counts) {
            EXPECT_TRUE(colour == black || colour == white || colour == blue || colour == red || colour == yellow)
                << std::hex << colour << " drawn " << std::dec << count << " times";
        }
        // A colour never drawn is inserted here with count 0 and fails the minimum.
        EXPECT_GE(counts[icon.sign], 30);
        EXPECT_GE(counts[icon.ground], 200);
    }
    EXPECT_TRUE(user::ClassicMessageBoxIcon(MB_OKCANCEL).isNull());
}

}  // namespace
