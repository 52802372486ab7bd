// The batch command as a user runs it: the real executable, its output and
// its exit status.
#include "tests/cli/run_vantrel.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(InfoCommand, PrintsWhatTheLoaderMadeOfTheFile)
{
    TemporaryFolder files;
    std::string file = files.Write("data.dat", "# two columns\n1.5 2\n-3 0.1 99\n1e39 7\n");
    Outcome run = Vantrel("--info " + file);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "rows 3\ncolumns 2\nragged 1\n"
              "min -3\nmax 3.4028235e+38\nrange 3.4028235e+38\n"
              "column 0 min -3 max 3.4028235e+38 sum 3.4028235e+38\n"
              "column 1 min 0.1 max 7 sum 9.100000001490116\n");
    EXPECT_EQ(run.err, "");
}

// Each figure is the shortest text that reads back to the float the loader
// stored: what a script reads is the value, without float noise.
TEST(InfoCommand, FiguresReadBackToTheStoredFloats)
{
    TemporaryFolder files;
    struct Case {
        const char* token;
        const char* shown;
    };
    const Case cases[] = {
        {"53.2", "53.2"},         {"1e30", "1e+30"},          {"0.1", "0.1"},
        {"-2.5", "-2.5"},         {"16777217", "16777216"},   {"1e-45", "1e-45"},
        {"3.4028235e38", "3.4028235e+38"}, {"123456.789", "123456.79"},
    };
    for (const Case& c : cases) {
        Outcome run = Vantrel("--info " + files.Write("one.dat", std::string(c.token) + "\n"));
        ASSERT_EQ(run.status, 0) << c.token << ": " << run.err;
        const std::string shown(c.shown);
        const std::string column = "column 0 min " + shown + " max " + shown + " sum " + shown + "\n";
        EXPECT_TRUE(run.out.ends_with(column)) << c.token << ": " << run.out;
        EXPECT_EQ(std::strtof(c.shown, nullptr), std::strtof(c.token, nullptr)) << c.token;
    }
    // The document's range, as the loader keeps it, likewise.
    Outcome range = Vantrel("--info " + files.Write("two.dat", "53.2\n-0.1\n"));
    EXPECT_EQ(range.out, "rows 2\ncolumns 1\nragged 0\nmin -0.1\nmax 53.2\nrange 53.3\n"
                         "column 0 min -0.1 max 53.2 sum 53.10000076144934\n");
}

// Without a stored row there are no figures: the loader's starting values
// (999999 and -999999) are not shown as if they were the file's.
TEST(InfoCommand, AFileWithoutRowsHasNoValues)
{
    TemporaryFolder files;
    Outcome empty = Vantrel("--info " + files.Write("empty.dat", "# nothing\n"));
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "rows 0\ncolumns 0\nragged 0\nno values\n");
    // The only row is dropped by its ";" token: two columns, no rows.
    Outcome dropped = Vantrel("--info " + files.Write("dropped.dat", "1 ;x 2\n"));
    EXPECT_EQ(dropped.status, 0) << dropped.err;
    EXPECT_EQ(dropped.out, "rows 0\ncolumns 3\nragged 0\nno values\n"
                           "column 0 no values\ncolumn 1 no values\ncolumn 2 no values\n");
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
    const Case cases[] = {
        {"--info " + missing, 1, "vantrel: " + missing + ": No such file or directory\n"},
        {"--info " + files.path().string(), 1, "Is a directory"},
        {"--frobnicate", 2, "unknown option: --frobnicate"},
        {"--info", 2, "--info takes exactly one FILE"},
        {"--info a.dat b.dat", 2, "--info takes exactly one FILE"},
        {"--info --size 1x1 a.dat", 2, "unknown option: --size"},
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
