// The batch command as a user runs it: the real executable, its output and
// its exit status.
#include "tests/cli/run_vantrel.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The numbers follow from the three data lines. The surplus 99 makes one ragged row and enters no
// column. 1e39 is beyond the float range and becomes the largest float, and subtracting -3 from
// that is too small a change to show in the range. The sums have more digits: 2 + 0.1 + 7 shows
// the float rounding of 0.1.
TEST(InfoCommand, PrintsWhatTheLoaderMadeOfTheFile)
{
    TemporaryFolder files;
    std::string file = files.Write("data.dat", "# two columns\n1.5 2\n-3 0.1 99\n1e39 7\n");
    Outcome run = Vantrel("--info " + file);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "rows 3\ncolumns 2\nragged 1\n"
              "min -3\nmax 3.40282347e+38\nrange 3.40282347e+38\n"
              "column 0 min -3 max 3.40282347e+38 sum 3.4028234663852886e+38\n"
              "column 1 min 0.100000001 max 7 sum 9.1000000014901161\n");
    EXPECT_EQ(run.err, "");
}

TEST(InfoCommand, AnEmptyFileHasNoColumns)
{
    TemporaryFolder files;
    Outcome run = Vantrel("--info " + files.Write("empty.dat", "# nothing\n"));
    EXPECT_EQ(run.status, 0);
    // With no values, min and max stay at 999999 and -999999, and the range is their difference,
    // -1999998.
    EXPECT_EQ(run.out, "rows 0\ncolumns 0\nragged 0\nmin 999999\nmax -999999\nrange -1999998\n");
}

TEST(InfoCommand, ExitStatusAndMessagesOfFailures)
{
    TemporaryFolder files;
    std::string missing = (files.path() / "missing.dat").string();
    struct Case {
        std::string arguments;
        int status;
        std::string errContains;
    };
    // Status 1 is for a file that cannot be read, 2 for a command line that cannot be understood.
    // Both leave standard output empty.
    const Case cases[] = {
        {"--info " + missing, 1, "vantrel: " + missing + ": No such file or directory\n"},
        {"--info " + files.path().string(), 1, "Is a directory"},
        {"--frobnicate", 2, "unknown option: --frobnicate"},
        {"--info", 2, "--info takes exactly one FILE"},
        {"-x", 2, "unknown option: -x"},
    };
    for (const Case& c : cases) {
        Outcome run = Vantrel(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_NE(run.err.find(c.errContains), std::string::npos) << c.arguments << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.arguments;
    }
}

TEST(InfoCommand, HelpAndVersion)
{
    Outcome help = Vantrel("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: vantrel", 0), 0u);
    Outcome version = Vantrel("--version");
    EXPECT_EQ(version.status, 0);
    // VANTREL_VERSION must be a string literal, as it is joined to its neighbours.
    EXPECT_EQ(version.out, "vantrel " VANTREL_VERSION "\n");
}

}  // namespace
