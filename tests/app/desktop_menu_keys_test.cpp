// The menu bar from the keyboard, driven from outside with real key presses
// (xdotool) on the program under Xvfb with openbox: F10 and a lone Alt make
// the bar active, the arrows, Down and Return, a title's letter, Esc. Which
// title opened is told by where its popup (an override-redirect window)
// opens; what the bar shows is read off screenshots of the main window.

#include "tests/app/desktop_session_fixture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Shell helpers for the scenarios.
constexpr char kPopupHelpers[] = R"sh(
left_of() { xwininfo -id "$1" | awk '/Absolute upper-left X/ { print $4 }'; }
# The left edges of the popup menus open now.
popups() {
  for w in $(xdotool search --onlyvisible --class vantrel 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | awk '/Absolute upper-left X/ { x = $4 } /Override Redirect State: yes/ { print x }'
  done
}
no_popup() { [ -z "$(popups)" ]; }
# Once a popup is open (30 s): its left edge, from the main window's.
popup_left() {
  local left="" deadline=$((SECONDS + 30))
  while [ -z "$left" ] && [ $SECONDS -lt $deadline ]; do
    left=$(popups | head -n 1)
    [ -n "$left" ] || sleep 0.1
  done
  [ -n "$left" ] && echo $((left - $(left_of "$main")))
}
# Grabs the main window into $2 until the shot differs from $1 (or, with
# "same" as $3, equals it), for 30 s.
grab_until() {
  local deadline=$((SECONDS + 30))
  while [ $SECONDS -lt $deadline ]; do
    "$GRABBER" --window "$main" "$2"
    if [ "${3:-}" = same ]; then cmp -s "$1" "$2" && return 0; else cmp -s "$1" "$2" || return 0; fi
    sleep 0.1
  done
  echo "the window never showed what $2 should" >&2
  return 1
}
# Closes the popup, then leaves the bar: the bar is idle again as in
# idle.png. The second Esc only once the popup is gone: a key pressed while
# the popup still holds the keyboard goes to the popup, and is lost with it.
close_menus() {
  keys Escape
  poll 30 no_popup
  keys Escape
  grab_until idle.png closed.png same
}
)sh";

// The titles, left to right.
constexpr std::array<const char*, 6> kTitles{"File", "Scope", "Chart Type", "Grid", "Color Scheme", "Help"};

struct MenuKeys {
    const char* keys;   // as xdotool names them, pressed one after another
    const char* opens;  // the title whose popup then is open
};

// Alt with the letter of a title no other title shares: where each of
// those titles' popups opens.
constexpr MenuKeys kReferences[] = {{"alt+f", "File"}, {"alt+c", "Chart Type"}, {"alt+g", "Grid"}};

constexpr MenuKeys kCases[] = {
    // F10 and a lone Alt highlight the first title; Down or Return opens it.
    {"F10 Down", "File"},
    {"F10 Return", "File"},
    {"alt Down", "File"},
    {"alt Return", "File"},
    // Left and Right move the highlight.
    {"F10 Right Down", "Scope"},
    {"alt Right Right Right Left Return", "Chart Type"},
    // A letter alone in the active bar: one title has it, which opens at once...
    {"F10 g", "Grid"},
    {"alt c", "Chart Type"},
    // ... or two share it ("&Scope", "Color &Scheme"): each press moves on
    // to the next of them, round, and Down opens it.
    {"alt s Down", "Scope"},
    {"F10 s s Down", "Color Scheme"},
    {"alt s s s Return", "Scope"},
    {"F10 Right Right s Down", "Color Scheme"},
    // F10 again leaves the bar; F10 enters it afresh.
    {"F10 F10 F10 Down", "File"},
    // Alt with the letter in the active bar opens the first title.
    {"F10 Right Right alt+s", "Scope"},
};

// Each line of the scenario's output "N LEFT": the keys of line N opened a
// popup at LEFT.
std::map<int, int> ReadLefts(const std::string& text)
{
    std::map<int, int> lefts;
    std::istringstream lines(text);
    for (int index, left; lines >> index >> left;) lefts[index] = left;
    return lefts;
}

int TitleIndex(const std::string& title)
{
    for (size_t i = 0; i < kTitles.size(); ++i)
        if (title == kTitles[i]) return static_cast<int>(i);
    return -1;
}

// Each sequence of keys opens the title it should: the same popup as Alt
// with that title's own letter, or for Scope and Color Scheme, which have
// no letter of their own, one between its neighbours' popups.
TEST_F(DesktopSession, TheMenuBarOpensTheTitleTheKeysChoose)
{
    std::vector<MenuKeys> all(std::begin(kReferences), std::end(kReferences));
    all.insert(all.end(), std::begin(kCases), std::end(kCases));
    ExpectChart("");
    std::string scenario = std::string(kPopupHelpers) + "start_program sales.dat\n" + kChartShown +
                           "\"$GRABBER\" --window \"$main\" idle.png\n";
    for (size_t i = 0; i < all.size(); ++i) {
        scenario += "keys " + std::string(all[i].keys) + "\n";
        scenario += "left=$(popup_left) || { echo 'no popup after " + std::string(all[i].keys) + "' >&2; exit 1; }\n";
        scenario += "echo " + std::to_string(i) + " $left >>lefts.txt\n";
        scenario += "close_menus\n";
    }
    ASSERT_TRUE(Run(scenario)) << Log();
    const std::map<int, int> lefts = ReadLefts(ReadWholeFile(File("lefts.txt")));
    ASSERT_EQ(lefts.size(), all.size()) << Log();

    std::map<int, int> reference;  // by title
    for (size_t i = 0; i < std::size(kReferences); ++i) reference[TitleIndex(kReferences[i].opens)] = lefts.at(static_cast<int>(i));
    ASSERT_LT(reference.at(0), reference.at(2));
    ASSERT_LT(reference.at(2), reference.at(3));

    for (size_t i = std::size(kReferences); i < all.size(); ++i) {
        const int title = TitleIndex(all[i].opens);
        const int left = lefts.at(static_cast<int>(i));
        SCOPED_TRACE(std::string(all[i].keys) + " should open " + all[i].opens);
        if (const auto same = reference.find(title); same != reference.end()) {
            EXPECT_EQ(left, same->second);
            continue;
        }
        const auto after = reference.upper_bound(title);  // the next title with a reference
        if (after != reference.begin()) {
            EXPECT_GT(left, std::prev(after)->second);
        }
        if (after != reference.end()) {
            EXPECT_LT(left, after->second);
        }
    }
}

// What the bar shows, read off the main window: F10 highlights the first
// title, F10 again and Esc leave the bar as it was, a lone Alt highlights
// that same title.
TEST_F(DesktopSession, F10AndALoneAltHighlightTheFirstTitleAndEscLeaves)
{
    ExpectChart("");
    ASSERT_TRUE(Run(std::string(kPopupHelpers) + R"sh(
start_program sales.dat
"$GRABBER" expected.png shot.png 30
"$GRABBER" --window "$main" idle.png
keys F10
grab_until idle.png f10.png
keys F10
grab_until idle.png left.png same
keys alt
grab_until idle.png alt.png
cmp f10.png alt.png
keys Escape
grab_until idle.png escaped.png same
)sh")) << Log();
    const QImage idle(QString::fromStdString(File("idle.png").string()));
    const QImage active(QString::fromStdString(File("f10.png").string()));
    ASSERT_FALSE(idle.isNull() || active.isNull()) << Log();
    QRect changed;
    for (int y = 0; y < std::min(idle.height(), active.height()); ++y)
        for (int x = 0; x < std::min(idle.width(), active.width()); ++x)
            if (idle.pixel(x, y) != active.pixel(x, y)) changed |= QRect(x, y, 1, 1);
    // The first title's place: the bar's top rows, at the window's left.
    EXPECT_LT(changed.bottom(), 30) << "not in the menu bar";
    EXPECT_LT(changed.left(), 10);
    EXPECT_LT(changed.right(), 60) << "more than the first title";
}

}  // namespace
