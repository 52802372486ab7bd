// The real program on a private X server with a window manager (openbox),
// driven by real key presses and clicks from outside (xdotool): the keyboard
// in its dialogs, a key press that stops a long drawing, dialogs that stay
// with their window, what the window manager is told of each window, and
// the dialogs' colours under a dark desktop theme. What the main window
// then shows is compared with `vantrel --export` of the same settings,
// found on the screen. The caption on Wayland is read off the wire under a
// headless weston. Skipped only where Xvfb, openbox, xdotool, xprop or
// weston are missing (scripts/install-deps installs them).

#include "tests/app/desktop_session_fixture.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>
#include <ostream>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

struct KeyboardCase {
    const char* name;
    const char* opening;  // what opens the dialog from the main window
    const char* caption;
    const char* keys;     // then pressed in the dialog
    const char* exportOptions;  // what the main window shows afterwards
    const char* arguments = "sales.dat";  // the program's command line
};

void PrintTo(const KeyboardCase& c, std::ostream* out) { *out << c.name; }

const KeyboardCase kKeyboardCases[] = {
    // The grid dialog opens with its first tab stop focused. The third is
    // the horizontal divisions box, whose text Tab selects, so typing
    // replaces it.
    {"ReturnInTheGridDialogStoresTheTypedDivisions", "keys ctrl+g", "Grid Options",
     "keys Tab Tab; type_text 12; keys Return", "--divisions 12,20"},
    // Ten tab stops in template order: thirteen Tabs from the first go round
    // once and land on the vertical divisions box; Shift+Tab goes back to
    // the other.
    {"TabAndShiftTabFollowTheGridDialogsTemplate", "keys ctrl+g", "Grid Options",
     "keys Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab; type_text 5; keys shift+Tab; type_text 9;"
     " keys Return",
     "--divisions 9,5"},
    {"SpacePressesTheFocusedCancelButton", "keys ctrl+g", "Grid Options",
     "keys Tab Tab; type_text 12; keys Tab Tab Tab Tab Tab Tab Tab space", ""},
    // The list is the first tab stop: the arrows act at once and choose the
    // style.
    {"ReturnInTheBarDialogStoresTheStyleChosenWithTheArrows", "keys ctrl+o", "Bar Chart Options",
     "keys Down Down Return", "--style 2"},
    // Tab reaches the group's tab stop, Tiny; the arrows move within the
    // group and check the button they reach.
    {"ArrowsMoveWithinTheGroupOfRadioButtons", "keys ctrl+p ctrl+o", "Point Chart Options",
     "keys Tab Tab Tab Down Down Return", "--kind point --point-size -2"},
    {"AltAndALetterPressesTheButtonOfThatMnemonic", "keys ctrl+c", "Select Color Scheme", "keys Down alt+o",
     "--scheme 1"},
    // Esc is Cancel in every dialog: what was typed or chosen before it is
    // not kept.
    {"EscInTheGridDialogKeepsNothing", "keys ctrl+g", "Grid Options", "keys Tab Tab; type_text 12; keys Escape", ""},
    {"EscInTheBarDialogKeepsNothing", "keys ctrl+o", "Bar Chart Options", "keys Down Down Tab Tab Tab; type_text 40; keys Escape",
     ""},
    {"EscInTheLineDialogKeepsNothing", "keys ctrl+l ctrl+o", "Line Chart Options",
     "keys Down Down Tab Tab Tab Down; keys Escape", "--kind line"},
    {"EscInThePointDialogKeepsNothing", "keys ctrl+p ctrl+o", "Point Chart Options",
     "keys Down Tab Tab Tab Down Down; keys Escape", "--kind point"},
    {"EscInTheSchemeDialogKeepsNothing", "keys ctrl+c", "Select Color Scheme", "keys Down Down Escape", ""},
    {"EscInTheOpenDialogLoadsNothing", "keys alt+f o", "Open ", "type_text missing; keys Escape", "", "sales.dat"},
    // The open dialog has its edit box focused and its pattern selected:
    // what is typed at once is the name.
    {"ANameTypedAtOnceInTheOpenDialogIsLoadedOnReturn", "keys alt+f o", "Open ", "type_text sales; keys Return",
     "", ""},
};

class DialogKeyboard : public DesktopSession, public testing::WithParamInterface<KeyboardCase> {};

TEST_P(DialogKeyboard, KeysInTheDialogGiveTheChartTheyAskFor)
{
    const KeyboardCase& c = GetParam();
    ExpectChart(c.exportOptions);
    const std::string scenario = std::string("start_program ") + c.arguments + "\n" + c.opening +
                                 "\nwait_dialog '" + c.caption + "'\n" + c.keys + "\nwait_gone '" + c.caption + "'\n" +
                                 kChartShown;
    EXPECT_TRUE(Run(scenario)) << Log();
}

INSTANTIATE_TEST_SUITE_P(Keys, DialogKeyboard, testing::ValuesIn(kKeyboardCases),
                         [](const testing::TestParamInfo<KeyboardCase>& param) { return std::string(param.param.name); });


// The lines of xprop's output for one window, written by the scenario.
std::string Properties(const std::string& text, const std::string& window)
{
    const std::string begin = "=== " + window + "\n";
    const size_t start = text.find(begin);
    if (start == std::string::npos) return {};
    const size_t end = text.find("=== ", start + begin.size());
    return text.substr(start + begin.size(), end == std::string::npos ? std::string::npos : end - start - begin.size());
}

bool Has(const std::string& properties, const std::string& line)
{
    return properties.find(line) != std::string::npos;
}

// "program specified minimum size: W by H" equals the maximum size.
bool FixedSize(const std::string& properties)
{
    const auto size = [&](const std::string& which) {
        const std::string key = "program specified " + which + " size: ";
        const size_t at = properties.find(key);
        return at == std::string::npos ? std::string() : properties.substr(at + key.size(), properties.find('\n', at) - at - key.size());
    };
    return !size("minimum").empty() && size("minimum") == size("maximum");
}

// The decorations field of _MOTIF_WM_HINTS (flags, functions, decorations):
// bit 32 a minimise button, bit 64 a maximise button.
long MotifDecorations(const std::string& properties)
{
    const std::string key = "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = ";
    const size_t at = properties.find(key);
    if (at == std::string::npos) return -1;
    const size_t first = properties.find(", ", at);
    const size_t second = properties.find(", ", first + 2);
    return std::strtol(properties.c_str() + second + 2, nullptr, 16);
}

constexpr char kRecordProperties[] = R"(record() { echo "=== $1"; xprop -id "$2"; echo "main: $main"; })";

TEST_F(DesktopSession, TheWindowManagerIsToldEachWindowsKindSizeOwnerAndExactCaption)
{
    ASSERT_TRUE(Run(std::string(kRecordProperties) + R"sh(
start_program sales.dat
record main "$main" >>props.txt
keys ctrl+g
wait_dialog 'Grid Options'
record grid "$dialog" >>props.txt
keys Escape
wait_gone 'Grid Options'
keys alt+f o
wait_dialog 'Open '
record open "$dialog" >>props.txt
keys Tab Tab Tab space
wait_gone 'Open '
keys alt Left Down a
about=$(wait_window 'About Vantrel\.\.\.')
record about "$about" >>props.txt
)sh")) << Log();
    const std::string text = ReadWholeFile(File("props.txt"));
    const std::string main = Properties(text, "main");
    const std::string mainId = main.substr(main.find("main: ") + 6, main.find('\n', main.find("main: ")) - main.find("main: ") - 6);
    char hexId[32];
    std::snprintf(hexId, sizeof hexId, "0x%lx", std::stoul(mainId));

    // The main window: its caption, a sizing frame and every box.
    EXPECT_TRUE(Has(main, "WM_NAME(STRING) = \"Vantrel!\"\n")) << main;
    EXPECT_TRUE(Has(main, "_NET_WM_NAME(UTF8_STRING) = \"Vantrel!\"\n")) << main;
    EXPECT_FALSE(Has(main, "maximum size")) << main;
    EXPECT_EQ(MotifDecorations(main) & (32 | 64), 32 | 64) << main;

    for (const auto& [window, caption] : {std::pair{"grid", "Grid Options"}, std::pair{"open", "Open "}}) {
        SCOPED_TRACE(window);
        const std::string dialog = Properties(text, window);
        EXPECT_TRUE(Has(dialog, std::string("WM_NAME(STRING) = \"") + caption + "\"\n")) << dialog;
        EXPECT_TRUE(Has(dialog, std::string("_NET_WM_NAME(UTF8_STRING) = \"") + caption + "\"\n")) << dialog;
        EXPECT_TRUE(Has(dialog, std::string("WM_TRANSIENT_FOR(WINDOW): window id # ") + hexId + "\n")) << dialog;
        EXPECT_TRUE(Has(dialog, "_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DIALOG")) << dialog;
        EXPECT_TRUE(Has(dialog, "_NET_WM_STATE_MODAL")) << dialog;
        EXPECT_TRUE(FixedSize(dialog)) << dialog;
        EXPECT_EQ(MotifDecorations(dialog) & (32 | 64), 0) << dialog;
    }

    // The About window: no owner, no sizing frame, a close button only.
    const std::string about = Properties(text, "about");
    EXPECT_TRUE(Has(about, "WM_NAME(STRING) = \"About Vantrel...\"\n")) << about;
    EXPECT_TRUE(Has(about, "_NET_WM_NAME(UTF8_STRING) = \"About Vantrel...\"\n")) << about;
    EXPECT_TRUE(FixedSize(about)) << about;
    EXPECT_EQ(MotifDecorations(about) & (32 | 64), 0) << about;
}

TEST_F(DesktopSession, AClickOnTheMainWindowLeavesItsDialogOnTop)
{
    const std::string scenario = R"sh(
start_program sales.dat
keys ctrl+g
wait_dialog 'Grid Options'
eval "$(xdotool getwindowgeometry --shell "$main")"
# The bottom right of the chart, outside the dialog.
xdotool mousemove --sync $((X + WIDTH - 20)) $((Y + HEIGHT - 20)) click 1
wm_round_trip
xwininfo -id "$dialog" | grep -q 'Map State: IsViewable'
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | sed 's/.*# //')
echo "stacking, bottom to top: $stacking; main $(printf 0x%x $main), dialog $(printf 0x%x $dialog)"
# The dialog is the topmost window.
[ "$(printf %d "${stacking##* }")" = "$dialog" ]
)sh";
    EXPECT_TRUE(Run(scenario)) << Log();
}

// What a dialog shows under a dark desktop theme (GTK's Adwaita dark through
// Qt's GTK platform theme): its texts dark on its light background.
TEST_F(DesktopSession, DialogTextsStayDarkOnTheirLightBackgroundUnderADarkTheme)
{
    ASSERT_TRUE(Run(R"sh(
# Only the program: the screenshot taker runs with the desktop's defaults.
QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark start_program sales.dat
keys ctrl+g
wait_dialog 'Grid Options'
"$GRABBER" --window "$dialog" grid.png
)sh")) << Log();
    const QImage shot(QString::fromStdString(File("grid.png").string()));
    ASSERT_FALSE(shot.isNull()) << Log();
    // The label "Number of Horizontal Divisions:" at 9,57, 72 x 18 dialog units.
    const QRect label(18, 114, 144, 36);
    int darkest = 255;
    for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x) darkest = std::min(darkest, qGray(shot.pixel(x, y)));
    const int background = qGray(shot.pixel(label.right(), label.bottom()));
    EXPECT_GE(background, 180) << "the dialog's background";
    // At least 7:1 against the grey around it: black text, not light grey.
    EXPECT_LE(darkest, 40) << "the label's text";
}


// On Wayland the caption is the title the program hands the compositor,
// read off the wire (WAYLAND_DEBUG) while it runs under a headless weston.
TEST(WaylandCaptionTest, TheCompositorIsToldTheCaptionExactly)
{
    for (const char* tool : {"weston", "timeout"})
        if (!ProgramInstalled(tool)) GTEST_SKIP() << tool << " is not installed";
    TemporaryConfigHome config;
    TemporaryFolder folder;
    const fs::path runtime = folder.path() / "runtime";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    const fs::path script = folder.path() / "run.sh";
    std::ofstream(script) << "export XDG_RUNTIME_DIR=" << ShellQuoted(runtime.string()) << "\n"
                          << "weston --backend=headless-backend.so --socket=caption --idle-time=0 >weston.log 2>&1 &\n"
                          << "compositor=$!\n"
                          << "trap 'kill $program $compositor 2>/dev/null' EXIT\n"
                          << "deadline=$((SECONDS + 30))\n"
                          << "until [ -S \"$XDG_RUNTIME_DIR/caption\" ]; do [ $SECONDS -ge $deadline ] && exit 2; sleep 0.05; done\n"
                          << "WAYLAND_DISPLAY=caption QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "
                          << ShellQuoted(kProgram) << " " << ShellQuoted(kExample) << " 2>client.log &\n"
                          << "program=$!\n"
                          << "until grep -aq 'set_title' client.log; do [ $SECONDS -ge $deadline ] && exit 3; sleep 0.05; done\n"
                          << "grep -a 'set_title' client.log\n";
    ASSERT_EQ(RunShell("cd " + ShellQuoted(folder.path().string()) + " && timeout 60 sh " + ShellQuoted(script.string()) +
                       " >titles.txt 2>&1"),
              0)
        << ReadWholeFile(folder.path() / "titles.txt") << ReadWholeFile(folder.path() / "weston.log");
    const std::string titles = ReadWholeFile(folder.path() / "titles.txt");
    EXPECT_NE(titles.find(".set_title(\"Vantrel!\")"), std::string::npos) << titles;
    EXPECT_EQ(titles.find("— Vantrel"), std::string::npos) << titles;
}


// The window resized through the window manager, larger and then smaller:
// each time it shows the chart drawn for its new client area, no leftover of
// the old picture and no grey strip (its back buffer is kept across
// resizes and only grown when needed).
TEST_F(DesktopSession, AResizedWindowShowsTheChartDrawnForItsNewSize)
{
    ExpectChart("");
    ExpectChart("", "800x600", "grown.png");
    ExpectChart("", "520x400", "shrunk.png");
    EXPECT_TRUE(Run(std::string("start_program sales.dat\n") + kChartShown + R"sh(
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool windowsize --sync "$main" $((WIDTH + 160)) $((HEIGHT + 120))
"$GRABBER" grown.png grown-shot.png 30
xdotool windowsize --sync "$main" $((WIDTH - 120)) $((HEIGHT - 80))
"$GRABBER" shrunk.png shrunk-shot.png 30
)sh")) << Log();
}

// The largest document in Diamonds at Very Thick, chosen in the line
// dialog, then the window made larger: each time the whole chart is on the
// screen, as --export draws it for the client area. (How long the drawing
// takes is measured by bench/window_bench.)
TEST_F(DesktopSession, DiamondsVeryThickOfTheLargestAreDrawnWholeAfterAResize)
{
    ASSERT_EQ(RunShell("cd " + ShellQuoted(File("").string()) +
                       " && awk 'BEGIN { for (r = 0; r < 16384; r++) { line = \"\"; for (c = 0; c < 301; c++)"
                       " line = line ((r * 7 + c * 13) % 100) \" \"; print line } }' >large.dat"),
              0);
    const auto exportAt = [&](const std::string& options, const std::string& size, const std::string& picture) {
        return RunShell(ShellQuoted(kProgram) + " --export " + ShellQuoted(File(picture).string()) + " --size " + size +
                        " --kind line " + options + " " + ShellQuoted(File("large.dat").string()) + " >/dev/null");
    };
    ASSERT_EQ(exportAt("", "640x480", "lines.png"), 0);
    ASSERT_EQ(exportAt("--style 9 --line-width -3", "640x480", "diamonds.png"), 0);
    ASSERT_EQ(exportAt("--style 9 --line-width -3", "800x600", "grown.png"), 0);
    EXPECT_TRUE(Run(R"sh(
start_program large.dat
keys ctrl+l
"$GRABBER" lines.png lines-shot.png 60
keys ctrl+o
wait_dialog 'Line Chart Options'
# Nine down the list to Diamonds; the width group is the fourth tab stop.
keys Down Down Down Down Down Down Down Down Down Tab Tab Tab Down Down Down Return
wait_gone 'Line Chart Options'
"$GRABBER" diamonds.png diamonds-shot.png 60
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool windowsize --sync "$main" $((WIDTH + 160)) $((HEIGHT + 120))
"$GRABBER" grown.png grown-shot.png 60
)sh")) << Log();
}

// The largest document (301 columns of 16384 rows), as a line chart: a
// drawing long enough to be stopped by a key. Ctrl+L starts it; its key
// releases reach the program while it draws, and the key presses behind
// them must stop it. Ctrl+G then opens the grid dialog, which can only
// happen once the drawing is over: the chart below the dialog is cut short.
TEST_F(DesktopSession, AKeyPressStopsALongDrawingStartedByAnAccelerator)
{
    ASSERT_EQ(RunShell("cd " + ShellQuoted(File("").string()) +
                       " && awk 'BEGIN { for (r = 0; r < 16384; r++) { line = \"\"; for (c = 0; c < 301; c++)"
                       " line = line ((r * 7 + c * 13) % 100) \" \"; print line } }' >large.dat"),
              0);
    ASSERT_EQ(RunShell(ShellQuoted(kProgram) + " --export " + ShellQuoted(File("complete.png").string()) +
                       " --size 640x480 --kind line " + ShellQuoted(File("large.dat").string()) + " >/dev/null"),
              0);
    ASSERT_TRUE(Run(R"sh(
start_program large.dat
keys ctrl+l
# Any key stops the drawing; some of these reach it while it draws.
xdotool key --repeat 20 --delay 100 x
keys ctrl+g
wait_dialog 'Grid Options'
"$GRABBER" --window "$main" window.png
)sh")) << Log();
    const QImage window = QImage(QString::fromStdString(File("window.png").string())).convertToFormat(QImage::Format_RGB32);
    const QImage complete = QImage(QString::fromStdString(File("complete.png").string())).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(window.width(), complete.width()) << Log();
    // The client area is the window's bottom 480 rows (a menu bar above);
    // its bottom 100 rows are clear of the dialog.
    const int strip = 100;
    const QImage shown = window.copy(0, window.height() - strip, window.width(), strip);
    EXPECT_NE(shown, complete.copy(0, complete.height() - strip, complete.width(), strip))
        << "the window shows the complete chart: the drawing was not stopped";
}

}  // namespace

namespace {

// The system options: Space acts at once on the first tab stop (the
// metafile box); after Esc nothing is kept and nothing written, after
// Return the choice is in the settings file.
TEST_F(DesktopSession, SpaceActsOnTheFirstTabStopAndEscKeepsNothing)
{
    ASSERT_TRUE(Run(R"sh(
start_program sales.dat
keys alt+f y
wait_dialog 'System Options'
keys space Escape
wait_gone 'System Options'
settings="$XDG_CONFIG_HOME/vantrel/VANTREL.INI"
! grep -q 'ClipboardCopyMetafile' "$settings"
keys alt+f y
wait_dialog 'System Options'
keys space Return
wait_gone 'System Options'
grep -qx 'ClipboardCopyMetafile=0' "$settings"
grep -qx 'ClipboardCopyBitmap=1' "$settings"
)sh")) << Log();
}

}  // namespace

namespace {

// The colour most pixels of the area have: a window's face.
QRgb FaceColour(const QImage& image, const QRect& area)
{
    std::map<QRgb, int> counts;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) ++counts[image.pixel(x, y) | 0xFF000000u];
    QRgb face = 0;
    int most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most) std::tie(face, most) = std::tie(colour, count);
    return face;
}

// What changed between two screenshots of the same size.
QRect ChangedArea(const QImage& before, const QImage& after)
{
    QRect changed;
    for (int y = 0; y < std::min(before.height(), after.height()); ++y)
        for (int x = 0; x < std::min(before.width(), after.width()); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) changed |= QRect(x, y, 1, 1);
    return changed;
}

std::string Hex(QRgb colour)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", colour & 0xFFFFFFu);
    return text;
}

class DesktopTheme : public DesktopSession, public testing::WithParamInterface<const char*> {};

// Under the desktop's light and dark GTK themes alike, the menu bar, an
// open popup, a dialog and a message box share one face colour, the
// classic light grey.
TEST_P(DesktopTheme, MenuBarPopupDialogAndMessageBoxShareTheClassicFace)
{
    ASSERT_TRUE(Run(std::string("QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=") + GetParam() + R"sh( start_program sales.dat
root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
"$GRABBER" --window "$main" main.png
"$GRABBER" --window $((root)) before.png
keys alt+f
sleep 1
"$GRABBER" --window $((root)) popup.png
keys Escape Escape
keys ctrl+g
wait_dialog 'Grid Options'
"$GRABBER" --window "$dialog" dialog.png
keys Escape
wait_gone 'Grid Options'
keys alt+f o
wait_dialog 'Open '
type_text missing.dat
keys Return
poll 30 sh -c 'active=$(xdotool getactivewindow); [ "$active" != "$0" ] && [ "$active" != "$1" ]' "$main" "$dialog"
"$GRABBER" --window "$(xdotool getactivewindow)" box.png
keys Return
)sh")) << Log();
    const auto load = [&](const char* name) {
        return QImage(QString::fromStdString(File(name).string())).convertToFormat(QImage::Format_RGB32);
    };
    const QImage main = load("main.png"), before = load("before.png"), popup = load("popup.png");
    const QImage dialog = load("dialog.png"), box = load("box.png");
    ASSERT_FALSE(main.isNull() || before.isNull() || popup.isNull() || dialog.isNull() || box.isNull()) << Log();
    const QRgb classic = qRgb(192, 192, 192);
    // The menu bar: the window's top rows, right of the titles.
    EXPECT_EQ(Hex(FaceColour(main, QRect(main.width() / 2, 2, main.width() / 2 - 4, 12))), Hex(classic)) << "menu bar";
    const QRect opened = ChangedArea(before, popup);
    ASSERT_FALSE(opened.isEmpty()) << "no popup opened";
    EXPECT_EQ(Hex(FaceColour(popup, opened)), Hex(classic)) << "popup";
    EXPECT_EQ(Hex(FaceColour(dialog, dialog.rect())), Hex(classic)) << "dialog";
    EXPECT_EQ(Hex(FaceColour(box, box.rect())), Hex(classic)) << "message box";
}

INSTANTIATE_TEST_SUITE_P(Themes, DesktopTheme, testing::Values("Adwaita", "Adwaita:dark"),
                         [](const testing::TestParamInfo<const char*>& theme) {
                             return std::string(theme.param) == "Adwaita" ? "Light" : "Dark";
                         });

}  // namespace

namespace {

// Alt+S opens Scope each time, not Scope and Color Scheme by turns: the same
// popup opens under the same title twice.
TEST_F(DesktopSession, AltSOpensTheScopeMenuEveryTime)
{
    ASSERT_TRUE(Run(R"sh(
start_program sales.dat
root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
"$GRABBER" --window $((root)) before.png
for time in 1 2; do
  keys alt+s
  sleep 1
  "$GRABBER" --window $((root)) open$time.png
  keys Escape Escape
  sleep 0.5
done
eval "$(xdotool getwindowgeometry --shell "$main")"
echo "$X" >main-x.txt
)sh")) << Log();
    const auto load = [&](const std::string& name) {
        return QImage(QString::fromStdString(File(name).string())).convertToFormat(QImage::Format_RGB32);
    };
    const QImage before = load("before.png");
    const QRect first = ChangedArea(before, load("open1.png"));
    const QRect second = ChangedArea(before, load("open2.png"));
    ASSERT_FALSE(first.isEmpty()) << Log();
    EXPECT_EQ(first, second) << "the second Alt+S opened another popup";
    // Scope is the second title: its popup opens near the window's left.
    const int mainX = std::stoi(ReadWholeFile(File("main-x.txt")));
    EXPECT_LT(first.left() - mainX, 150) << "not the Scope popup";
}

}  // namespace

namespace {

// A drag from another program (drag_source, over the desktop's protocol)
// from its window onto the main window; the button is released there.
constexpr char kDragOntoMain[] = R"sh(
drag() {
  "$DRAG_SOURCE" "$@" >drag.log 2>&1 &
  source=$(wait_window 'Drag Source')
  eval "$(xdotool getwindowgeometry --shell "$source")"
  xdotool mousemove --sync $((X + 40)) $((Y + 40)) mousedown 1
  sleep 0.3
  eval "$(xdotool getwindowgeometry --shell "$main")"
  for step in 0 10 20; do
    xdotool mousemove --sync $((X + WIDTH / 2 + step)) $((Y + HEIGHT / 2))
    sleep 0.3
  done
  xdotool mouseup 1
  poll 30 grep -q . drag.log
  cat drag.log
}
)sh";

// Two data files dropped load left to right as on the command line: the
// window shows the second; the drop is taken.
TEST_F(DesktopSession, DataFilesDroppedOnTheWindowLoadLeftToRight)
{
    ASSERT_EQ(RunShell("printf '1 2 3\\n4 5 6\\n' >" + ShellQuoted(File("first.dat").string())), 0);
    ExpectChart("");
    EXPECT_TRUE(Run(std::string(kDragOntoMain) + R"sh(
start_program
drag "$PWD/first.dat" "$PWD/sales.dat"
grep -qx copied drag.log
)sh" + kChartShown)) << Log();
}

// Plain text is refused while it is dragged over the window: the drag ends
// refused and the window keeps its chart.
TEST_F(DesktopSession, ADragOfTextIsRefused)
{
    ExpectChart("");
    EXPECT_TRUE(Run(std::string(kDragOntoMain) + R"sh(
start_program sales.dat
drag --text "not a file"
grep -qx refused drag.log
)sh" + kChartShown)) << Log();
}

}  // namespace
