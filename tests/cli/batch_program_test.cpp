// The vantrel program as two: the batch commands run in a program that
// loads no GUI library, and hand the window, --print and PDF pictures over
// to the Qt-linked program, found beside it. Checked from outside, by the
// shared objects the dynamic loader reports loading.

#include "tests/support/outside_programs.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
    int status;
    std::string err;
    std::string loaded;  // the loader's report: a line per shared object it opened
};

// Runs `program arguments` in `folder` (with `environment` before it) and
// collects what the dynamic loader opened, across the exec of a hand-over.
ProgramRun RunReportingObjects(const std::string& program, const std::string& arguments, const TemporaryFolder& folder,
                        const std::string& environment = "")
{
    const fs::path report = folder.path() / "loader";
    fs::create_directories(report);
    const fs::path err = folder.path() / "err";
    const int status = RunShell("cd " + ShellQuoted(folder.path().string()) + " && env " + environment +
                                " LD_DEBUG=files LD_DEBUG_OUTPUT=" + ShellQuoted((report / "objects").string()) +
                                " timeout 60 " + ShellQuoted(program) + " " + arguments + " >/dev/null 2>" +
                                ShellQuoted(err.string()));
    ProgramRun run{status, ReadWholeFile(err), ""};
    for (const fs::directory_entry& entry : fs::directory_iterator(report)) {
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
            if (line.find("file=") != std::string::npos) run.loaded += line + "\n";
        fs::remove(entry.path());
    }
    return run;
}

// Qt, the windowing and font libraries below it, and libcups.
const std::regex kGuiLibraries(R"(file=[^ ]*(libQt6|libcups|libX11|libxcb|libEGL|libGL|libfontconfig|libfreetype|libharfbuzz|libicu))");

class BatchProgram : public ::testing::Test {
protected:
    TemporaryConfigHome home;
    TemporaryFolder folder;
    std::string data = folder.Write("data.dat", "1 2 3\n4 5 6\n");
};

TEST_F(BatchProgram, BatchCommandsLoadNoGuiLibrary)
{
    struct Case {
        std::string arguments;
        int status;  // 0 done, 2 bad arguments: the usage errors are the batch program's own too
    };
    for (const Case& command : std::initializer_list<Case>{
             {"--export out.png data.dat", 0},
             {"--export out.wmf --kind line data.dat", 0},
             {"--export out.svg data.dat", 0},
             {"--export - --format png data.dat", 0},
             {"--info data.dat", 0},
             {"--help", 0},
             {"--version", 0},
             {"--export out.xyz data.dat", 2},
             {"--bogus", 2},
         }) {
        SCOPED_TRACE(command.arguments);
        const ProgramRun run = RunReportingObjects(VANTREL_EXECUTABLE, command.arguments, folder);
        EXPECT_EQ(run.status, command.status) << run.err;
        EXPECT_NE(run.loaded.find("libc.so"), std::string::npos) << "the loader reported nothing";
        std::smatch gui;
        EXPECT_FALSE(std::regex_search(run.loaded, gui, kGuiLibraries)) << gui.str();
    }
    EXPECT_TRUE(fs::exists(folder.path() / "out.png"));
    EXPECT_TRUE(fs::exists(folder.path() / "out.svg"));
}

TEST_F(BatchProgram, TheWindowPrintingAndPdfReachTheQtLinkedProgram)
{
    struct Case {
        std::string arguments;
        std::string environment;
    };
    for (const Case& handed : std::initializer_list<Case>{
             {"--export out.pdf data.dat", ""},
             {"--print --scale 3 data.dat", ""},  // refused there, after the hand-over
             {"data.dat", "-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb"},  // no display: the window fails
             {"-- data.dat", "-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb"},
         }) {
        SCOPED_TRACE(handed.arguments);
        const ProgramRun run = RunReportingObjects(VANTREL_EXECUTABLE, handed.arguments, folder, handed.environment);
        EXPECT_NE(run.loaded.find("libQt6Gui"), std::string::npos) << run.err;
    }
    EXPECT_EQ(ReadWholeFile(folder.path() / "out.pdf").substr(0, 5), "%PDF-");
}

TEST_F(BatchProgram, AloneItStillRunsTheBatchCommandsAndSaysWhatIsMissingForTheRest)
{
    const fs::path alone = folder.path() / "bin" / "vantrel";
    fs::create_directories(alone.parent_path());
    fs::copy_file(VANTREL_EXECUTABLE, alone);
    const ProgramRun png = RunReportingObjects(alone.string(), "--export out.png data.dat", folder);
    EXPECT_EQ(png.status, 0) << png.err;
    EXPECT_TRUE(fs::exists(folder.path() / "out.png"));
    for (const std::string arguments : {"--export out.pdf data.dat", "data.dat", "--print data.dat"}) {
        SCOPED_TRACE(arguments);
        const ProgramRun run = RunReportingObjects(alone.string(), arguments, folder);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("vantrel: the window program is missing (" + (alone.parent_path() / "..").string()),
                  std::string::npos)
            << run.err;
    }
    EXPECT_FALSE(fs::exists(folder.path() / "out.pdf"));
}

}  // namespace
