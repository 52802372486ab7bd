#pragma once
// One desktop session (Xvfb with openbox, scripts/desktop_session.sh) in a
// folder of its own, which is also the program's current directory; the
// scenario drives the real program from outside with xdotool. Skipped only
// where Xvfb, openbox, xdotool or xprop are missing (scripts/install-deps
// installs them).

#include "tests/support/outside_programs.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class DesktopSession : public testing::Test {
protected:
    void SetUp() override;

    std::filesystem::path File(const std::string& name) const { return folder_.path() / name; }

    // The picture the main window shows for the example file drawn with
    // these export options, into `picture`, for a client area of `size`.
    void ExpectChart(const std::string& exportOptions, const std::string& size = "640x480",
                     const std::string& picture = "expected.png");

    // Runs the scenario (shell commands, with the session's helpers); true
    // when it exits with 0. Its output is kept in session.log. A wrapper
    // ("dbus-run-session --") runs the whole session, servers and all.
    bool Run(const std::string& scenario, const std::string& wrapper = "");

    // The main window shows the expected chart (within 30 s).
    static constexpr char kChartShown[] = "\"$GRABBER\" expected.png shot.png 30\n";

    std::string Log() const;

    TemporaryConfigHome config_;  // the same built-in schemes for both runs
    TemporaryFolder folder_;
};

inline const std::string kProgram = VANTREL_EXECUTABLE;
inline const std::string kExample = VANTREL_EXAMPLES "/sales.dat";
