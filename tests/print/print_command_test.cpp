// `vantrel --print`, run in this process as main() runs it.

#include "cli/print_command.h"

#include "document/document.h"
#include "tests/print/print_test_support.h"
#include "tests/support/layer_state.h"
#include "tests/support/outside_programs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct CommandRun {
    int status = 0;
    std::string errors;
};

// RunPrintCommand with the arguments, its stderr captured.
CommandRun PrintCommand(std::vector<std::string> arguments, const TemporaryFolder& scratch)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    const std::string capture = (scratch.path() / "stderr").string();
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    std::FILE* file = std::fopen(capture.c_str(), "w");
    ::dup2(::fileno(file), STDERR_FILENO);
    CommandRun run;
    run.status = RunPrintCommand(argv);
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::fclose(file);
    run.errors = ReadWholeFile(capture);
    return run;
}

class PrintCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetPrintingState();
        ::setenv("PAPERSIZE", "a4", 1);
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
    std::string output = (folder.path() / "chart.pdf").string();
    std::string dataFile;
};

TEST_F(PrintCommandTest, PrintsTheFileWithOneProgressLinePerBand)
{
    const CommandRun run = PrintCommand({"--scale", "250", "--no-center", dataFile}, folder);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(fs::exists(output));
    EXPECT_EQ(run.errors,
              "11% complete\n21% complete\n31% complete\n42% complete\n52% complete\n62% complete\n"
              "73% complete\n83% complete\n93% complete\n100% complete\n");
    EXPECT_EQ(layout.columnCount, 0) << "the document is freed";
}

TEST_F(PrintCommandTest, TheJobsMessagesGoToStderr)
{
    home.WriteSettings("[windows]\ndevice=LaserJet,HPPCL,LPT1:\n", "win.ini");
    const CommandRun run = PrintCommand({dataFile}, folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors,
              "Failed to setup printer.\nCheck Control Panel to be sure that you\nhave a printer installed and "
              "activated.\n");
}

TEST_F(PrintCommandTest, BadArgumentsAndMissingFiles)
{
    EXPECT_EQ(PrintCommand({}, folder).status, 2);
    EXPECT_EQ(PrintCommand({"--scale"}, folder).status, 2);
    EXPECT_EQ(PrintCommand({"--landscape", dataFile}, folder).status, 2);
    EXPECT_EQ(PrintCommand({dataFile, dataFile}, folder).status, 2);
    const CommandRun missing = PrintCommand({(folder.path() / "none.dat").string()}, folder);
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.errors.find("none.dat: No such file or directory"), std::string::npos) << missing.errors;
    EXPECT_FALSE(fs::exists(output));
}

}  // namespace
