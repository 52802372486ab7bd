// Every way a batch command can be ended from outside leaves no temporary
// file anywhere: a reader of standard output that goes away, the signals a
// user, a terminal or a limit sends, memory that runs out, and standard
// input that never ends.

#include "tests/cli/run_vantrel.h"
#include "tests/support/outside_programs.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every file in the folder (the program's $TMPDIR, the output folder).
std::vector<std::string> FilesIn(const fs::path& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        found.push_back(entry.path().filename().string());
    return found;
}

// A chart whose metafile takes a while to record and is tens of megabytes.
std::string BigData()
{
    std::string big;
    for (int row = 0; row < 3000; ++row) {
        for (int c = 0; c < 301; ++c)
            big += std::to_string((row * c) % 97) + " ";
        big += "\n";
    }
    return big;
}

class BatchEndingsTest : public ::testing::Test {
protected:
    // Runs a shell command line with $TMPDIR in a folder of its own; the
    // exit status of the line's first program is in the file `status`.
    int RunShell(const std::string& line)
    {
        const std::string command = "TMPDIR=" + temporaries.path().string() + " sh -c " + ShellQuoted(line);
        return WEXITSTATUS(std::system(command.c_str()));
    }

    TemporaryConfigHome home;
    TemporaryFolder files;
    TemporaryFolder temporaries;
    const std::string big = files.Write("big.dat", BigData());
    const std::string vantrel = VANTREL_EXECUTABLE;
};

// `| head -c 10`: the reader goes away while the picture is written to the
// pipe. The program is not killed by SIGPIPE: it says why it stopped, fails,
// and removes its copy of the picture and of standard input.
TEST_F(BatchEndingsTest, AReaderThatGoesAwayEndsTheExportAsAFailureWithNoLeftovers)
{
    const fs::path status = files.path() / "status";
    const fs::path err = files.path() / "err";
    for (const std::string& input : {big, std::string("-")}) {
        SCOPED_TRACE(input);
        const std::string feed = input == "-" ? " < " + big : "";
        RunShell("{ " + vantrel + " --export - --format wmf --size 1920x1080 " + input + feed + " 2>" +
                 err.string() + "; echo $? >" + status.string() + "; } | head -c 10 >/dev/null");
        EXPECT_EQ(ReadWholeFile(status), "1\n");
        EXPECT_EQ(ReadWholeFile(err), "vantrel: standard output: Broken pipe\n");
        EXPECT_EQ(FilesIn(temporaries.path()), std::vector<std::string>{});
    }
}

// The same for --info, whose few lines go out when the command ends.
TEST_F(BatchEndingsTest, InfoIntoAClosedPipeFails)
{
    const fs::path status = files.path() / "status";
    // The reader is gone before the program starts.
    RunShell("{ sleep 0.3; " + vantrel + " --info " + big + " 2>/dev/null; echo $? >" + status.string() +
             "; } | true");
    EXPECT_EQ(ReadWholeFile(status), "1\n");
}

// Memory that runs out (a limit on the address space): wherever it runs
// out, in the loader's threads too, the command says so and fails; no
// temporary file is left and the old picture is whole.
TEST_F(BatchEndingsTest, RunningOutOfMemoryFailsCleanly)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit leaves";
#endif
    for (const std::string format : {"png", "wmf", "svg"}) {
        for (const int limitKiB : {60000, 100000, 200000}) {
            SCOPED_TRACE(format + " under ulimit -v " + std::to_string(limitKiB));
            TemporaryFolder folder;
            const fs::path chart = folder.Write("chart." + format, "old picture");
            const fs::path err = folder.path() / "err";
            const int status = RunShell("ulimit -v " + std::to_string(limitKiB) + "; exec " + vantrel +
                                        " --export " + chart.string() + " --size 1920x1080 " + big + " 2>" +
                                        err.string());
            const std::string message = ReadWholeFile(err);
            fs::remove(err);
            EXPECT_EQ(FilesIn(folder.path()), std::vector<std::string>{"chart." + format});
            EXPECT_EQ(FilesIn(temporaries.path()), std::vector<std::string>{});
            if (status == 0) continue;  // it fitted
            EXPECT_EQ(status, 1) << message;
            EXPECT_TRUE(message == "vantrel: out of memory\n" || message.ends_with("Cannot allocate memory\n"))
                << message;
            EXPECT_EQ(ReadWholeFile(chart), "old picture");
        }
    }
}

// Standard input that never ends: the command reads as far as a load
// reads (the row limit and one row more), draws those rows, warns that the
// data was cut, and ends.
TEST_F(BatchEndingsTest, StandardInputThatNeverEndsLoadsItsFirstRows)
{
    const fs::path out = files.path() / "out";
    const fs::path err = files.path() / "err";
    const int status = RunShell("yes '1 2' | timeout 60 " + vantrel + " --info - >" + out.string() + " 2>" +
                                err.string());
    EXPECT_EQ(status, 0) << ReadWholeFile(err);
    EXPECT_NE(ReadWholeFile(out).find("16384"), std::string::npos) << ReadWholeFile(out);
    EXPECT_EQ(ReadWholeFile(err), "vantrel: warning: standard input: This data file holds more than 16384 rows or "
                                  "301 columns. Only the first 16384 rows and 301 columns are shown.\n");
    EXPECT_EQ(FilesIn(temporaries.path()), std::vector<std::string>{});
}

// Standard input of text that never ends and holds no more rows (blank
// lines, comments) cannot end at the row limit: the copy stops at 64 MiB,
// after the last line end within them, with a warning, and the command
// loads what that part holds. A stream that ends at the bound is whole.
struct EndlessTextCase {
    std::string name;
    std::string feed;  // a shell command line
    std::string info;  // the start of what --info says
    bool warned;
};

// 8 bytes short of the bound: two rows of 4 bytes fill it.
const std::string kBlankLinesUpToTheBound = "head -c $((64 * 1024 * 1024 - 8)) /dev/zero | tr '\\0' '\\n'; ";

class EndlessStandardInputTest : public BatchEndingsTest, public ::testing::WithParamInterface<EndlessTextCase> {};

TEST_P(EndlessStandardInputTest, EndsWithTheRowsOfItsFirstPart)
{
    const fs::path out = files.path() / "out";
    const fs::path err = files.path() / "err";
    const int status = RunShell("(" + GetParam().feed + ") | timeout 120 " + vantrel + " --info - >" + out.string() +
                                " 2>" + err.string());
    EXPECT_EQ(status, 0) << ReadWholeFile(err);
    EXPECT_TRUE(ReadWholeFile(out).starts_with(GetParam().info)) << ReadWholeFile(out);
    EXPECT_EQ(ReadWholeFile(err),
              GetParam().warned ? "vantrel: warning: standard input: only its first 64 MiB are read\n" : "");
    EXPECT_EQ(FilesIn(temporaries.path()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Streams, EndlessStandardInputTest,
    ::testing::Values(
        EndlessTextCase{"BlankLines", "yes ''", "rows 0\ncolumns 0\nragged 0\nno values\n", true},
        EndlessTextCase{"Comments", "yes '# a note'", "rows 0\n", true},
        EndlessTextCase{"RowsThenBlankLines", "printf '1 2\\n3 4\\n'; yes ''", "rows 2\ncolumns 2\n", true},
        // The two rows that end at the bound are read, the one after them not.
        EndlessTextCase{"RowsAtTheBound", kBlankLinesUpToTheBound + "printf '5 6\\n7 8\\n9 9 9\\n'; yes ''",
                        "rows 2\ncolumns 2\nragged 0\nmin 5\nmax 8\n", true},
        EndlessTextCase{"StreamThatEndsAtTheBound", kBlankLinesUpToTheBound + "printf '5 6\\n7 8\\n'",
                        "rows 2\ncolumns 2\nragged 0\nmin 5\nmax 8\n", false}),
    [](const auto& test) { return test.param.name; });

}  // namespace
