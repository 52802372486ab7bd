// Message boxes as a person sees them, on the program under Xvfb with
// openbox driven from outside (xdotool): the icon of each kind of box is
// the classic one drawn in the classic palette, under the desktop's light
// and dark themes alike, read off a screenshot of the box.

#include "tests/app/desktop_session_fixture.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <string>

namespace {

// The number of pixels of exactly that colour in the area.
int CountOf(const QImage& image, QRect area, QRgb colour)
{
    area &= image.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) count += (image.pixel(x, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu);
    return count;
}

class DesktopMessageBoxIcon : public DesktopSession, public testing::WithParamInterface<const char*> {};

// Three boxes the program shows: a file that cannot be opened (information),
// the Open dialog's OK with no name (stop), a picture that would replace a
// file (question). Each shows its sign in the pure colours of the classic
// palette in the box's upper left, where the theme's icon would be.
TEST_P(DesktopMessageBoxIcon, EachKindOfBoxShowsItsClassicIcon)
{
    ASSERT_TRUE(Run(std::string("touch exists.png\nQT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=") + GetParam() + R"sh( start_program sales.dat
# The box that takes the focus from the main window or the dialog; a
# screenshot of it into $1, then the keys $2 close it.
grab_box() {
  poll 30 sh -c 'active=$(xdotool getactivewindow); [ "$active" != "$0" ] && [ "$active" != "$1" ]' "$main" "$dialog"
  "$GRABBER" --window "$(xdotool getactivewindow)" "$1"
  keys $2
}
keys alt+f o
wait_dialog 'Open '
type_text missing.dat
keys Return
grab_box information.png Return
wait_active "$main"
keys alt+f o
wait_dialog 'Open '
keys End $(printf 'BackSpace %.0s' $(seq 40)) Return
grab_box stop.png Return
wait_active "$dialog"
keys Escape
wait_active "$main"
keys alt+f a
wait_dialog 'Save Picture As'
type_text exists.png
keys Return
grab_box question.png n
wait_active "$dialog"
keys Escape
wait_active "$main"
)sh")) << Log();
    const QRgb blue = qRgb(0, 0, 255), red = qRgb(255, 0, 0), white = qRgb(255, 255, 255);
    const struct {
        const char* shot;
        QRgb sign, ground;  // the sign's colour and the colour it stands on
    } boxes[] = {{"information.png", blue, white}, {"stop.png", white, red}, {"question.png", blue, white}};
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.shot);
        const QImage shot = QImage(QString::fromStdString(File(box.shot).string())).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(shot.isNull()) << Log();
        const QRect icon(0, 0, 60, 60);
        EXPECT_GE(CountOf(shot, icon, box.sign), 40);
        EXPECT_GE(CountOf(shot, icon, box.ground), 200);
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, DesktopMessageBoxIcon, testing::Values("Adwaita", "Adwaita:dark"),
                         [](const testing::TestParamInfo<const char*>& theme) {
                             return std::string(theme.param) == "Adwaita" ? "Light" : "Dark";
                         });

}  // namespace
