// `vantrel --print`, run in this process as main() runs it.

#include "cli/print_command.h"

#include "document/document.h"
#include "tests/print/print_test_support.h"
#include "tests/support/layer_state.h"
#include "tests/support/outside_programs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What one run gave: its exit status and the whole text it wrote to stderr.
struct CommandRun {
    int status = 0;
    std::string errors;
};

// RunPrintCommand with the arguments, its stderr captured.
CommandRun PrintCommand(std::vector<std::string> arguments, const TemporaryFolder& scratch)
{
    // The pointers lead into the strings of arguments, which is taken by value so that they are
    // this call's own and stay valid through the run. No program name is put in front.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    const std::string capture = (scratch.path() / "stderr").string();
    // Flushed before the switch so that earlier output does not land in the capture.
    std::fflush(stderr);
    // Keeps the real stderr reachable; without this copy it could not be put back after the run.
    const int saved = ::dup(STDERR_FILENO);
    // Mode "w" empties the file, so several runs sharing one scratch folder do not see each
    // other's messages.
    std::FILE* file = std::fopen(capture.c_str(), "w");
    ::dup2(::fileno(file), STDERR_FILENO);
    CommandRun run;
    run.status = RunPrintCommand(argv);
    // Flushed again while descriptor 2 still leads to the capture file, or late text would go to
    // the real stderr.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::fclose(file);
    run.errors = ReadWholeFile(capture);
    return run;
}

// Gives each test a win.ini whose printer writes chart.pdf into a temporary folder, and a small
// data file to print. The command runs in this process and shares its globals, hence the reset on
// both sides of a test.
class PrintCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetPrintingState();
        ::setenv("PAPERSIZE", "a4", 1);
        // The entry reads name, driver, port; for the PDF driver the port is the path of the file
        // to write.
        home.WriteSettings("[windows]\ndevice=PDF file,PDF," + output + "\n", "win.ini");
        dataFile = folder.Write("chart.dat", "1 2\n3 4\n5 6\n");
    }
    void TearDown() override
    {
        ::unsetenv("PAPERSIZE");
        ResetPrintingState();
    }

    NoSystemPrinters noPrinters;
    TemporaryConfigHome home;
    TemporaryFolder folder;
    // Must stay below folder: members are initialised in the order of declaration, and this one
    // reads folder's path.
    std::string output = (folder.path() / "chart.pdf").string();
    std::string dataFile;
};

TEST_F(PrintCommandTest, PrintsTheFileWithOneProgressLinePerBandOfThePdfPage)
{
    const CommandRun run = PrintCommand({"--scale", "100", "--no-center", dataFile}, folder);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(fs::exists(output));
    // Compares all of stderr, so an extra warning or a second progress line fails too.
    EXPECT_EQ(run.errors, "100% complete\n") << "the PDF page is one band";
    // The program's own global, visible here because no child process is started.
    EXPECT_EQ(layout.columnCount, 0) << "the document is freed";
}

// The job's failures as a command line reports them: "vantrel:", what
// failed and why, naming the queue or file; the window's texts about dialogs
// and a control panel are not there.
TEST_F(PrintCommandTest, FailuresSayWhatFailedAndWhy)
{
    const std::string missingFolder = (folder.path() / "no" / "such" / "folder" / "chart.pdf").string();
    // entry is the value of device=, message the start of the expected failure. The CUPS case
    // stops at the colon, leaving the reason open. The long entry has 13 characters of name and
    // driver, a slash, 70 of file name and 4 of extension: 88 before the folder's path is counted,
    // so it exceeds 79 in any folder.
    const struct {
        std::string entry;
        std::string message;
    } cases[] = {
        {"LaserJet,HPPCL,LPT1:", "vantrel: Failed to setup printer: no printer driver is named 'HPPCL' (there are CUPS and PDF)\n"},
        {"Office,CUPS,no-such-queue", "vantrel: Failed to setup printer: CUPS queue 'no-such-queue': "},
        {"PDF file,PDF," + missingFolder, "vantrel: Print failed: " + missingFolder + ": No such file or directory\n"},
        {"PDF file,PDF," + folder.path().string() + "/" + std::string(70, 'x') + ".pdf",
         "vantrel: Failed to setup printer: the printer entry of win.ini is longer than 79 characters\n"},
        {"", "vantrel: Failed to setup printer: no printer is set: win.ini has no [windows] device= entry and "
             "CUPS has no default destination\n"},
    };
    for (const auto& c : cases) {
        // The empty entry stands for a section with no device= line at all, not for an empty
        // value.
        home.WriteSettings(c.entry.empty() ? "[windows]\n" : "[windows]\ndevice=" + c.entry + "\n", "win.ini");
        const CommandRun run = PrintCommand({dataFile}, folder);
        EXPECT_EQ(run.status, 1) << c.entry;
        // After the progress lines of the bands drawn, if any, one line.
        const size_t at = run.errors.find("vantrel:");
        ASSERT_NE(at, std::string::npos) << c.entry << "\n" << run.errors;
        const std::string failure = run.errors.substr(at);
        // rfind from position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(failure.rfind(c.message, 0), 0u) << c.entry << "\n" << run.errors;
        EXPECT_EQ(std::count(failure.begin(), failure.end(), '\n'), 1) << "one line: " << run.errors;
        EXPECT_EQ(run.errors.find("Control Panel"), std::string::npos) << run.errors;
    }
    // The job must not create the missing folders on its way to failing.
    EXPECT_FALSE(fs::exists(folder.path() / "no"));
}

TEST_F(PrintCommandTest, BadArgumentsAndMissingFiles)
{
    const std::string missing = (folder.path() / "none.dat").string();
    // Status 2 marks a command line that is refused, 1 a well-formed one whose file cannot be
    // opened. The scale values probe the range 5 to 100 from outside: 4 lies just below it, 250
    // above, and 99999999999 does not fit in 32 bits. "-5" must be taken as the value of --scale,
    // not as an option. Messages cut short before the range are matched as prefixes.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    } cases[] = {
        {{}, 2, "vantrel: --print needs a FILE\n"},
        {{"--scale"}, 2, "vantrel: --scale needs a value\n"},
        {{"--scale", "abc", dataFile}, 2, "vantrel: invalid value for --scale: 'abc' (a whole number from 5 to 100)\n"},
        {{"--scale", "-5", dataFile}, 2, "vantrel: invalid value for --scale: '-5'"},
        {{"--scale=99999999999", dataFile}, 2, "vantrel: invalid value for --scale: '99999999999'"},
        {{"--scale", "4", dataFile}, 2, "vantrel: invalid value for --scale: '4'"},
        {{"--scale", "250", dataFile}, 2, "vantrel: invalid value for --scale: '250'"},
        {{"--scale", "95%", dataFile}, 2, "vantrel: invalid value for --scale: '95%'"},
        {{"--no-center=1", dataFile}, 2, "vantrel: --no-center takes no value\n"},
        {{"--landscape", dataFile}, 2, "vantrel: unknown option: --landscape\n"},
        {{"-x", dataFile}, 2, "vantrel: unknown option: -x\n"},
        {{dataFile, dataFile}, 2, "vantrel: --print takes exactly one FILE\n"},
        {{missing}, 1, "vantrel: " + missing + ": No such file or directory\n"},
    };
    for (const auto& c : cases) {
        const CommandRun run = PrintCommand(c.arguments, folder);
        EXPECT_EQ(run.status, c.status) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(run.errors.rfind(c.message, 0), 0u) << ::testing::PrintToString(c.arguments) << "\n" << run.errors;
    }
    // One check after the loop covers every case, since they share the output path and nothing
    // removes a file from it.
    EXPECT_FALSE(fs::exists(output));
}

}  // namespace
