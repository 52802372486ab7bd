#pragma once
// The desktop tests' session: the real program on a private X server with
// openbox (desktop_session.sh), in a folder of its own that is also the
// program's current directory, driven from outside by xdotool.

#include "tests/support/outside_programs.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace desktop_test {

namespace fs = std::filesystem;

inline const std::string kProgram = VANTREL_EXECUTABLE;
inline const std::string kExample = VANTREL_EXAMPLES "/sales.dat";

inline std::string MissingTool()
{
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop"})
        if (!ProgramInstalled(tool)) return tool;
    return {};
}

// One desktop session in a folder of its own, which is also the program's
// current directory.
class DesktopSession : public testing::Test {
protected:
    void SetUp() override
    {
        if (const std::string tool = MissingTool(); !tool.empty()) GTEST_SKIP() << tool << " is not installed";
        fs::copy_file(kExample, folder_.path() / "sales.dat");
    }

    fs::path File(const std::string& name) const { return folder_.path() / name; }

    // The picture the main window shows for the example file drawn with
    // these export options, into `picture`, for a client area of `size`.
    void ExpectChart(const std::string& exportOptions, const std::string& size = "640x480",
                     const std::string& picture = "expected.png")
    {
        ASSERT_EQ(RunShell(ShellQuoted(kProgram) + " --export " + ShellQuoted(File(picture).string()) + " --size " +
                           size + " " + exportOptions + " " + ShellQuoted(kExample) + " >/dev/null"),
                  0);
    }

    // Runs the scenario (shell commands, with the session's helpers); true
    // when it exits with 0. Its output is kept in session.log.
    bool Run(const std::string& scenario)
    {
        const fs::path script = File("scenario.sh");
        std::ofstream(script) << "cd " << ShellQuoted(folder_.path().string()) << "\n"
                              << "VANTREL=" << ShellQuoted(kProgram) << "\n"
                              << "GRABBER=" << ShellQuoted(SCREEN_GRABBER) << "\n"
                              << scenario << "\n";
        const int status = RunShell("timeout 240 " + ShellQuoted(DESKTOP_SESSION) + " " + ShellQuoted(script.string()) +
                                    " >" + ShellQuoted(File("session.log").string()) + " 2>&1");
        return status == 0;
    }

    // The main window shows the expected chart (within 30 s).
    static constexpr char kChartShown[] = "\"$GRABBER\" expected.png shot.png 30\n";

    std::string Log() const
    {
        return ReadWholeFile(File("session.log")) + "\n--- program:\n" + ReadWholeFile(File("program.log"));
    }

    TemporaryConfigHome config_;  // the same built-in schemes for both runs
    TemporaryFolder folder_;
};

}  // namespace desktop_test
