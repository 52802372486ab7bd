/*
 * Runs shell scenarios against the real program in the test's folder. SetUp puts the example there
 * as sales.dat, ExpectChart exports a picture to compare with, and Run writes and executes the
 * script. Its output goes to session.log, which Log joins with program.log.
 */
#include "tests/app/desktop_session_fixture.h"

#include <fstream>

namespace {

std::string MissingTool()
{
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop"})
        if (!ProgramInstalled(tool)) return tool;
    return {};
}

}  // namespace

void DesktopSession::SetUp()
{
    // GTEST_SKIP returns from this function alone, so a derived SetUp must check IsSkipped().
    if (const std::string tool = MissingTool(); !tool.empty()) GTEST_SKIP() << tool << " is not installed";
    std::filesystem::copy_file(kExample, folder_.path() / "sales.dat");
}

void DesktopSession::ExpectChart(const std::string& exportOptions, const std::string& size, const std::string& picture)
{
    // The options stay unquoted so the shell splits them into arguments.
    ASSERT_EQ(RunShell(ShellQuoted(kProgram) + " --export " + ShellQuoted(File(picture).string()) + " --size " + size +
                       " " + exportOptions + " " + ShellQuoted(kExample) + " >/dev/null"),
              0);
}

bool DesktopSession::Run(const std::string& scenario, const std::string& wrapper)
{
    const std::filesystem::path script = File("scenario.sh");
    // The temporary stream closes with this statement, so the script is complete before the shell
    // starts.
    std::ofstream(script) << "cd " << ShellQuoted(folder_.path().string()) << "\n"
                          << "VANTREL=" << ShellQuoted(kProgram) << "\n"
                          << "GRABBER=" << ShellQuoted(SCREEN_GRABBER) << "\n"
                          << "DRAG_SOURCE=" << ShellQuoted(DRAG_SOURCE) << "\n"
                          << "SLOW_READS=" << ShellQuoted(SLOW_READS) << "\n"
                          << "CURSOR_PROBE=" << ShellQuoted(CURSOR_PROBE) << "\n"
                          << scenario << "\n";
    // After 240 s timeout exits with 124, so a hung scenario returns false.
    const int status = RunShell("timeout 240 " + wrapper + " " + ShellQuoted(DESKTOP_SESSION) + " " + ShellQuoted(script.string()) +
                                " >" + ShellQuoted(File("session.log").string()) + " 2>&1");
    return status == 0;
}

std::string DesktopSession::Log() const
{
    return ReadWholeFile(File("session.log")) + "\n--- program:\n" + ReadWholeFile(File("program.log"));
}
