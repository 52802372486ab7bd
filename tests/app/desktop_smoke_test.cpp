// The real program on a real X server (Xvfb): its window's client area, as
// the screen shows it, equals `vantrel --export` of the same file at the same
// size. Skipped where xvfb-run is missing.

#include "tests/support/outside_programs.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kProgram = VANTREL_EXECUTABLE;           // the batch commands
const std::string kWindowProgram = VANTREL_WINDOW_PROGRAM;  // `vantrel FILE`
const std::string kExample = VANTREL_EXAMPLES "/sales.dat";

TEST(DesktopTest, WithoutADisplayTheWindowProgramSaysSoAndExitsWithStatusOne)
{
    TemporaryFolder folder;
    const std::string errors = (folder.path() / "stderr.txt").string();
    const int status = RunShell("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + ShellQuoted(kWindowProgram) + " " +
                           ShellQuoted(kExample) + " 2>" + ShellQuoted(errors));
    const std::string message = ReadWholeFile(errors);
    EXPECT_EQ(status, 1) << message;
    EXPECT_NE(message.find("no display"), std::string::npos) << message;
}

TEST(DesktopTest, ALocalDisplayWithoutAServerIsReportedNotACrash)
{
    TemporaryFolder folder;
    const std::string errors = (folder.path() / "stderr.txt").string();
    const int status = RunShell("env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:7391 " + ShellQuoted(kWindowProgram) +
                                " " + ShellQuoted(kExample) + " 2>" + ShellQuoted(errors));
    const std::string message = ReadWholeFile(errors);
    EXPECT_EQ(status, 1) << message;
    EXPECT_NE(message.find("cannot open the display :7391"), std::string::npos) << message;
}

TEST(DesktopTest, TheWindowShowsExactlyWhatTheExportDraws)
{
    if (!ProgramInstalled("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    TemporaryConfigHome config;  // both runs seed the same built-in schemes
    TemporaryFolder folder;
    const fs::path expected = folder.path() / "expected.png";
    const fs::path shot = folder.path() / "screen.png";
    ASSERT_EQ(RunShell(ShellQuoted(kProgram) + " --export " + ShellQuoted(expected.string()) + " --size 640x480 " + ShellQuoted(kExample)),
              0);

    // The window's default client area is 640 x 480. The grabber looks for
    // the exported picture on the screen until it appears (or 30 s pass).
    const fs::path script = folder.path() / "run.sh";
    std::ofstream(script) << "unset QT_QPA_PLATFORM WAYLAND_DISPLAY\n"
                          << ShellQuoted(kWindowProgram) << " " << ShellQuoted(kExample) << " &\n"
                          << "program=$!\n"
                          << ShellQuoted(SCREEN_GRABBER) << " " << ShellQuoted(expected.string()) << " "
                          << ShellQuoted(shot.string()) << " 30\n"
                          << "found=$?\n"
                          << "kill $program 2>/dev/null; wait $program 2>/dev/null\n"
                          << "exit $found\n";
    const int found = RunShell("xvfb-run -a -s '-screen 0 1024x768x24' sh " + ShellQuoted(script.string()) + " >" +
                          ShellQuoted((folder.path() / "log.txt").string()) + " 2>&1");
    if (found != 0) {
        // Keep the evidence where a developer finds it.
        const fs::path kept = fs::temp_directory_path() / "vantrel-desktop-smoke-screen.png";
        std::error_code ignored;
        fs::copy_file(shot, kept, fs::copy_options::overwrite_existing, ignored);
        FAIL() << "the window's client area differs from the export; screenshot in " << kept;
    }
}

}  // namespace
