// The value readout in a real session (Xvfb, openbox, xdotool): the pointer
// is moved over known bars, markers and line points and left to rest, and
// the tooltip's text is read from outside, as the title of its window.
// Bars side by side and bars wide enough to overlap (the one drawn on top is
// named, or the one behind it where the pointer is above the top one), a
// line chart's points and rows, each at the window's first size and at a
// larger one.

#include "tests/app/desktop_session_fixture.h"

#include <fstream>
#include <string>

namespace {

// Three columns of four rows; the values run from 1 to 9, so the value axis
// goes from 0 to 9.
constexpr char kDocument[] = "2 4 6\n8 1 3\n5 7 2\n4.25 9 1\n";

// Shell helpers of the scenario. MENU is the height of the menu bar, above
// the client area; client coordinates are taken from the client's corner.
constexpr char kHelpers[] = R"sh(
client_geometry() {
  eval "$(xdotool getwindowgeometry --shell "$main")"
  MENU=$((HEIGHT - $1))
}
tips() {
  for id in $(xdotool search --onlyvisible --name '^(Column|Row) ' 2>/dev/null); do
    xdotool getwindowname "$id" 2>/dev/null || true
  done
}
# Rests the pointer at client point $1,$2 and waits for the tooltip $3: the
# one shown before goes first (a move hides it at once; the next shows only
# after the pointer has rested).
expect_tip() {
  xdotool mousemove --window "$main" --sync "$1" $(($2 + MENU))
  poll 10 sh -c "[ -z \"\$(xdotool search --onlyvisible --name '^(Column|Row) ' 2>/dev/null)\" ]" || true
  local tries=0
  while [ $tries -lt 150 ]; do
    if tips | grep -qxF "$3"; then echo "at $1,$2: $3"; return 0; fi
    sleep 0.1
    tries=$((tries + 1))
  done
  echo "at $1,$2: expected '$3', shown: '$(tips)'" >&2
  return 1
}
# Rests the pointer at client point $1,$2, where no tooltip may come.
expect_no_tip() {
  xdotool mousemove --window "$main" --sync "$1" $(($2 + MENU))
  sleep 1.5
  [ -z "$(tips)" ] || { echo "at $1,$2: a tooltip '$(tips)'" >&2; return 1; }
  echo "at $1,$2: no tooltip"
}
# Resizes the window to a client area of $1 x $2.
resize_client() {
  xdotool windowsize --sync "$main" "$1" $(($2 + MENU))
  client_geometry "$2"
  [ "$WIDTH" = "$1" ] || { echo "the window is $WIDTH wide, not $1" >&2; return 1; }
}
)sh";

class ValueReadout : public DesktopSession {
protected:
    void SetUp() override
    {
        DesktopSession::SetUp();
        if (IsSkipped()) return;
        std::ofstream(File("readout.dat")) << kDocument;
    }

    // The chart is drawn (as --export draws it) before the pointer moves.
    void ExpectDocumentChart(const std::string& options)
    {
        ASSERT_EQ(RunShell(ShellQuoted(kProgram) + " --export " + ShellQuoted(File("expected.png").string()) +
                           " --size 640x480 " + options + " " + ShellQuoted(File("readout.dat").string()) +
                           " >/dev/null"),
                  0);
    }

    bool RunReadout(const std::string& steps)
    {
        return Run(std::string(kHelpers) + "start_program readout.dat\nclient_geometry 480\n" + steps);
    }
};

// At 640 x 480 the plot runs from 64,48 to 576,432; slot k (row k / 3,
// column k % 3) starts 512 k / 12 right of 64 and is 42 wide, each bar
// reaching down to the zero line at the plot's bottom. At 800 x 600 the
// plot runs from 80,60 to 720,540 and the slots are 640 k / 12 apart, 53
// wide.
TEST_F(ValueReadout, BarsSideBySideAtTwoSizes)
{
    ExpectDocumentChart("");
    EXPECT_TRUE(RunReadout(std::string(kChartShown) + R"sh(
expect_tip 255 430 'Column 2, row 2: 1'
expect_tip 255 100 'Column 2, row 2: 1'
expect_tip 469 430 'Column 1, row 4: 4.25'
expect_tip 554 430 'Column 3, row 4: 1'
resize_client 800 600
expect_tip 319 538 'Column 2, row 2: 1'
expect_tip 586 538 'Column 1, row 4: 4.25'
expect_no_tip 40 300
)sh")) << Log();
}

// At 300 % every bar reaches a slot's width beyond each side of its own:
// at slot 4 those of slots 3, 4 and 5 meet, and slot 5's (column 3) is
// drawn last. Above its top (y 304) and that of slot 4 (y 389), the bar of
// slot 3 behind them (value 8, up to y 90) is the one seen.
TEST_F(ValueReadout, OverlappingBarsNameTheOneSeen)
{
    ExpectDocumentChart("--bar-width 300");
    EXPECT_TRUE(RunReadout(R"sh(keys ctrl+o
wait_dialog 'Bar Chart Options'
keys Tab Tab Tab
type_text 300
keys Return
wait_gone 'Bar Chart Options'
)sh" + std::string(kChartShown) + R"sh(
expect_tip 255 430 'Column 3, row 2: 3'
expect_tip 255 250 'Column 1, row 2: 8'
resize_client 800 600
expect_tip 319 538 'Column 3, row 2: 3'
expect_tip 319 300 'Column 1, row 2: 8'
)sh")) << Log();
}

// Rows lie at 64 + 512 r / 3 (640 x 480) or 80 + 640 r / 3 (800 x 600);
// value v at 432 - 384 v / 9 or 540 - 480 v / 9. Away from every point the
// row under the pointer is read out with all its values.
TEST_F(ValueReadout, LinePointsAndRowsAtTwoSizes)
{
    ExpectDocumentChart("--kind line");
    EXPECT_TRUE(RunReadout(std::string("keys ctrl+l\n") + kChartShown + R"sh(
expect_tip 234 389 'Column 2, row 2: 1'
expect_tip 576 48 'Column 2, row 4: 9'
expect_tip 405 300 'Row 3: 5, 7, 2'
resize_client 800 600
expect_tip 293 486 'Column 2, row 2: 1'
expect_tip 720 60 'Column 2, row 4: 9'
expect_tip 506 400 'Row 3: 5, 7, 2'
)sh")) << Log();
}

}  // namespace
