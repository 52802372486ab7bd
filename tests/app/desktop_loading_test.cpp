// Loading a file in a real session (Xvfb, openbox, xdotool): names typed
// into the open dialog, a folder's entry among them; a load that takes long
// shows the wait cursor, and a key pressed in the main window stops it,
// after which the stop is reported and the window is as empty as before the
// load. The file's reads are made slow (a preloaded helper, as a slow
// network share would make them), so that the load lasts seconds on a
// machine of any speed.

#include "tests/app/desktop_session_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The largest document, 301 columns of 16384 rows (14 MB).
constexpr char kLargeFile[] =
    "awk 'BEGIN { for (r = 0; r < 16384; r++) { line = \"\"; for (c = 0; c < 301; c++)"
    " line = line ((r * 7 + c * 13) % 100) \" \"; print line } }' >large.dat";

std::string FirstWord(const std::string& line) { return line.substr(0, line.find(' ')); }

// "[sub]" typed as the list shows the folder walks into it; there a name as
// long as a name may be (255 bytes) loads.
TEST_F(DesktopSession, TheOpenDialogWalksIntoATypedFolderEntryAndOpensTheLongestName)
{
    const std::string longest = std::string(251, 'n') + ".dat";
    std::filesystem::create_directory(File("sub"));
    std::filesystem::copy_file(kExample, File("sub/" + longest));
    ExpectChart("");
    ASSERT_TRUE(Run(R"sh(
start_program
keys alt+f o
wait_dialog 'Open '
type_text '[sub]'
keys Return
# Still open, now listing the folder: the name goes in place of the pattern.
sleep 0.5
xdotool search --onlyvisible --name '^Open $' >/dev/null
keys ctrl+a
xdotool type --delay 10 ")sh" + longest + R"sh("
keys Return
wait_gone 'Open '
)sh" + kChartShown)) << Log();
}

TEST_F(DesktopSession, AKeyPressStopsALongLoadThatShowsTheWaitCursor)
{
    ASSERT_EQ(RunShell("cd " + ShellQuoted(File("").string()) + " && " + kLargeFile), 0);
    ASSERT_TRUE(Run(R"sh(
export SLOW_READS_FILE="$PWD/large.dat"
export LD_PRELOAD="$SLOW_READS"
# A sanitized program would refuse a library loaded ahead of its runtime.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
start_program
unset LD_PRELOAD
"$GRABBER" --window "$main" empty.png
xdotool mousemove --window "$main" 200 200
sleep 0.3
"$CURSOR_PROBE" >arrow.txt
keys alt+f o
wait_dialog 'Open '
type_text large.dat
keys Return
# The wait cursor comes once the load has taken half a second.
cursor_changed() { "$CURSOR_PROBE" >wait.txt && ! cmp -s wait.txt arrow.txt; }
poll 30 cursor_changed
keys space
# The box that reports the stop: a second window captioned "Vantrel!", with the focus.
poll 60 sh -c '[ "$(xdotool search --onlyvisible --name "^Vantrel!\$" | wc -l)" -ge 2 ]'
box=$(xdotool search --onlyvisible --name '^Vantrel!$' | grep -vx "$main" | head -n 1)
wait_active "$box"
keys Return
poll 30 sh -c '[ "$(xdotool search --onlyvisible --name "^Vantrel!\$" | wc -l)" = 1 ]'
wait_active "$main"
sleep 0.5
"$CURSOR_PROBE" >after.txt
"$GRABBER" --window "$main" stopped.png
)sh")) << Log();
    const std::string arrow = ReadWholeFile(File("arrow.txt"));
    const std::string wait = ReadWholeFile(File("wait.txt"));
    EXPECT_NE(FirstWord(wait), FirstWord(arrow)) << "the cursor during the load: " << wait << "before: " << arrow;
    EXPECT_EQ(ReadWholeFile(File("after.txt")), arrow) << "the arrow is back after the load";
    EXPECT_TRUE(ReadWholeFile(File("stopped.png")) == ReadWholeFile(File("empty.png")))
        << "the window after the stop is not the empty window it was before the load";
}

}  // namespace
