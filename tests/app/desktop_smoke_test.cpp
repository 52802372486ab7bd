// The real program on a real X server (Xvfb): its window's client area, as
// the screen shows it, equals `vantrel --export` of the same file at the same
// size. Skipped where xvfb-run is missing.

#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

int RunShell(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

bool XvfbRunAvailable() { return RunShell("command -v xvfb-run >/dev/null 2>&1") == 0; }

const std::string kProgram = VANTREL_EXECUTABLE;           // the batch commands
const std::string kWindowProgram = VANTREL_WINDOW_PROGRAM;  // `vantrel FILE`
const std::string kExample = VANTREL_EXAMPLES "/sales.dat";

TEST(DesktopTest, WithoutADisplayTheWindowProgramSaysSoAndExitsWithStatusOne)
{
    TemporaryFolder folder;
    const std::string errors = (folder.path() / "stderr.txt").string();
    const int status = RunShell("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + Quoted(kWindowProgram) + " " +
                           Quoted(kExample) + " 2>" + Quoted(errors));
    std::ifstream in(errors);
    const std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(status, 1) << message;
    EXPECT_NE(message.find("no display"), std::string::npos) << message;
}

TEST(DesktopTest, ALocalDisplayWithoutAServerIsReportedNotACrash)
{
    TemporaryFolder folder;
    const std::string errors = (folder.path() / "stderr.txt").string();
    const int status = RunShell("env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:7391 " + Quoted(kWindowProgram) +
                                " " + Quoted(kExample) + " 2>" + Quoted(errors));
    std::ifstream in(errors);
    const std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(status, 1) << message;
    EXPECT_NE(message.find("cannot open the display :7391"), std::string::npos) << message;
}

TEST(DesktopTest, TheWindowShowsExactlyWhatTheExportDraws)
{
    if (!XvfbRunAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
    TemporaryConfigHome config;  // both runs seed the same built-in schemes
    TemporaryFolder folder;
    const fs::path expected = folder.path() / "expected.png";
    const fs::path shot = folder.path() / "screen.png";
    ASSERT_EQ(RunShell(Quoted(kProgram) + " --export " + Quoted(expected.string()) + " --size 640x480 " + Quoted(kExample)),
              0);

    // The window's default client area is 640 x 480. The grabber looks for
    // the exported picture on the screen until it appears (or 30 s pass).
    const fs::path script = folder.path() / "run.sh";
    std::ofstream(script) << "unset QT_QPA_PLATFORM WAYLAND_DISPLAY\n"
                          << Quoted(kWindowProgram) << " " << Quoted(kExample) << " &\n"
                          << "program=$!\n"
                          << Quoted(SCREEN_GRABBER) << " " << Quoted(expected.string()) << " "
                          << Quoted(shot.string()) << " 30\n"
                          << "found=$?\n"
                          << "kill $program 2>/dev/null; wait $program 2>/dev/null\n"
                          << "exit $found\n";
    const int found = RunShell("xvfb-run -a -s '-screen 0 1024x768x24' sh " + Quoted(script.string()) + " >" +
                          Quoted((folder.path() / "log.txt").string()) + " 2>&1");
    if (found != 0) {
        // Keep the evidence where a developer finds it.
        const fs::path kept = fs::temp_directory_path() / "vantrel-desktop-smoke-screen.png";
        std::error_code ignored;
        fs::copy_file(shot, kept, fs::copy_options::overwrite_existing, ignored);
        FAIL() << "the window's client area differs from the export; screenshot in " << kept;
    }
}

}  // namespace
