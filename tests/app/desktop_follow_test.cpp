// Follow File in a real session (Xvfb, openbox, xdotool): another process
// appends rows to the data file and replaces it by a rename, and each time
// the window shows what `vantrel --export` draws for the file's new
// contents at the client size (how soon is written down), with the style
// chosen before the change kept; a file emptied keeps the last good chart,
// a file deleted stops the following with a message. A soak: a thousand rewrites of a
// 1 MB file, after which the program's resident memory is within 10 % of
// what it was after the first reload and it holds no more descriptors.

#include "tests/app/desktop_session_fixture.h"

#include <filesystem>
#include <fstream>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class FollowFile : public DesktopSession {
protected:
    // The picture --export draws for a data file of the folder.
    void ExpectFile(const std::string& dataFile, const std::string& picture, const std::string& options)
    {
        ASSERT_EQ(RunShell(ShellQuoted(kProgram) + " --export " + ShellQuoted(File(picture).string()) +
                           " --size 640x480 " + options + " " + ShellQuoted(File(dataFile).string()) + " >/dev/null"),
                  0);
    }

    void Write(const std::string& name, const std::string& text) { std::ofstream(File(name)) << text; }
};

constexpr char kMoreRows[] = "70.1 20.5 33.3 90.0 12.5 40.0\n81.0 44.4 55.5 66.6 77.7 88.8\n";
constexpr char kOtherFile[] = "1 2 3 4 5 6\n6 5 4 3 2 1\n3 3 3 3 3 3\n";

TEST_F(FollowFile, AppendedAndRenamedContentsAreShownWithTheStyleKept)
{
    const std::string sales = ReadWholeFile(File("sales.dat"));
    Write("appended.dat", sales + kMoreRows);
    Write("other.dat", kOtherFile);
    ExpectFile("sales.dat", "before.png", "--style 2");
    ExpectFile("appended.dat", "appended.png", "--style 2");
    ExpectFile("other.dat", "other.png", "--style 2");
    Write("more.dat", kMoreRows);
    fs::copy_file(File("sales.dat"), File("log.dat"));

    // Bar style 2 for every column, then the writer's changes. How long
    // each took to reach the screen is written down (session.log), not
    // held to a limit here: a loaded machine would make that a lottery.
    ASSERT_TRUE(Run(R"sh(
shown_after_change() {
  local start=$(date +%s%N)
  "$GRABBER" "$1" shot.png 20 >/dev/null
  echo "$1 shown $(( ($(date +%s%N) - start) / 1000000 )) ms after the change" | tee -a timings.txt
}
start_program --follow log.dat
keys ctrl+o
wait_dialog 'Bar Chart Options'
keys Down Down Return
wait_gone 'Bar Chart Options'
"$GRABBER" before.png shot.png 30
cat more.dat >>log.dat
shown_after_change appended.png
cp other.dat next.tmp && mv next.tmp log.dat
shown_after_change other.png
: >log.dat
sleep 0.6
"$GRABBER" other.png shot.png 1
rm log.dat
wait_dialog 'Follow File'
keys Return
wait_gone 'Follow File'
"$GRABBER" other.png shot.png 5
cp sales.dat log.dat
sleep 0.6
"$GRABBER" other.png shot.png 1
)sh")) << Log();
    std::printf("%s", ReadWholeFile(File("timings.txt")).c_str());
}

// The program's resident memory (kB) and open descriptors, by its pid. A
// reload under way holds the data file open for a moment, so the first
// figures are the fewest descriptors seen over a second, and the last ones
// are taken once the program is back to that many (within 30 s of the
// writer's end): a descriptor that leaks never comes back.
constexpr char kMeasure[] = R"sh(
measure() {
  echo "$(awk '/^VmRSS:/ { print $2 }' /proc/$program/status) $(ls /proc/$program/fd | wc -l)"
}
measure_settled() {
  local best="" line
  for _ in $(seq 10); do
    line=$(measure)
    if [ -z "$best" ] || [ "${line#* }" -lt "${best#* }" ]; then best=$line; fi
    sleep 0.1
  done
  echo "$best"
}
measure_when_back_to() {
  local line
  for _ in $(seq 300); do
    line=$(measure)
    [ "${line#* }" -le "$1" ] && break
    sleep 0.1
  done
  echo "$line"
}
)sh";

TEST_F(FollowFile, AThousandRewritesOfAMegabyteFileLeaveMemoryAndDescriptorsFlat)
{
    ASSERT_TRUE(Run(std::string(kMeasure) + R"sh(
awk 'BEGIN { srand(1); for (r = 0; r < 16000; r++) { for (c = 0; c < 10; c++) printf "%.3f ", rand() * 100; print "" } }' >a.dat
awk 'BEGIN { srand(2); for (r = 0; r < 16000; r++) { for (c = 0; c < 10; c++) printf "%.3f ", rand() * 100; print "" } }' >b.dat
[ "$(stat -c %s a.dat)" -ge 1000000 ]
cp a.dat big.dat
start_program --follow big.dat
cp b.dat next.tmp && mv next.tmp big.dat
sleep 1
measure_settled >first.txt
# A thousand rewrites from one process (a shell would spend its time
# starting programs): each writes the other contents to a new file and
# renames it onto the name, every tenth deletes the file and writes it anew.
perl -e '
  sub slurp { local $/; open(my $f, "<", $_[0]) or die; return <$f>; }
  sub spew { open(my $f, ">", $_[0]) or die; print $f $_[1]; close($f) or die; }
  my @contents = (slurp("a.dat"), slurp("b.dat"));
  for my $i (1 .. 1000) {
    my $text = $contents[$i % 2];
    if ($i % 10 == 0) { unlink("big.dat"); spew("big.dat", $text); }
    else { spew("next.tmp", $text); rename("next.tmp", "big.dat") or die; }
    select(undef, undef, undef, 0.02);
  }'
measure_when_back_to "$(cut -d' ' -f2 first.txt)" >last.txt
kill -0 $program
)sh")) << Log();
    long firstMemory = 0, firstDescriptors = 0, lastMemory = 0, lastDescriptors = 0;
    std::istringstream(ReadWholeFile(File("first.txt"))) >> firstMemory >> firstDescriptors;
    std::istringstream(ReadWholeFile(File("last.txt"))) >> lastMemory >> lastDescriptors;
    ASSERT_GT(firstMemory, 0);
    std::printf("resident memory %ld kB after the first reload, %ld kB at the end; descriptors %ld, %ld\n",
                firstMemory, lastMemory, firstDescriptors, lastDescriptors);
#if !defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer holds freed blocks back (its quarantine), so the
    // resident size of an instrumented program grows without a leak.
    EXPECT_LE(lastMemory, firstMemory + firstMemory / 10) << "kB after the first reload " << firstMemory;
#endif
    EXPECT_EQ(lastDescriptors, firstDescriptors);
}

}  // namespace
