// What the batch commands open as a data file, run as a user runs them:
// anything but a regular file is refused at once (never waited on), the
// byte-order marks, and the warning of a file cut to the document's limits.

#include "tests/support/outside_programs.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// The outcome of one run, with both streams kept apart. When the time limit strikes, status is
// 124, the exit status of timeout itself, which no test here expects.
struct ShellRun {
    int status;
    std::string out;
    std::string err;
};

// The shell command `before vantrel arguments`, given 20 seconds: a command
// that waits on its input for ever fails the test instead of holding it up.
ShellRun Vantrel(const std::string& before, const std::string& arguments)
{
    // Both streams go to a folder of this call's own, so the capture never adds files to the
    // folder a test inspects.
    TemporaryFolder capture;
    const int status = RunShell(before + " timeout 20 " + VANTREL_EXECUTABLE + " " + arguments + " >" +
                                (capture.path() / "out").string() + " 2>" + (capture.path() / "err").string());
    // The files are read while the result is built, before capture goes out of scope and takes its
    // folder along.
    return {status, ReadWholeFile(capture.path() / "out"), ReadWholeFile(capture.path() / "err")};
}

// Row(3) gives "1 1 1 " and a line end; the trailing blank must not count as a further column, or
// the row of exactly 301 would be cut.
std::string Row(int columns)
{
    std::string row;
    for (int c = 0; c < columns; ++c)
        row += "1 ";
    return row + "\n";
}

// Rows(2) gives two lines of a single 1, so only the number of rows can reach a limit.
std::string Rows(int rows)
{
    std::string text;
    for (int r = 0; r < rows; ++r)
        text += "1\n";
    return text;
}

class OpenedFilesTest : public ::testing::Test {
protected:
    TemporaryConfigHome home;
    TemporaryFolder files;
};

TEST_F(OpenedFilesTest, OnlyRegularFilesAreRead)
{
    const fs::path fifo = files.path() / "fifo.dat";
    // Nothing ever opens the writing end. A plain blocking open for reading would wait for a
    // writer, so status 1 instead of 124 shows that the refusal came without waiting.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string data = files.Write("data.dat", "1 2\n3 4\n");
    struct Case {
        const char* what;
        std::string before;
        std::string file;
        int status;
        std::string errContains;
    };
    // What counts is the thing behind the name: /dev/stdin is refused when a pipe feeds it and
    // read when a regular file is redirected into it. The before text is placed straight in front
    // of the command, so it carries its own "|" or "<".
    const Case cases[] = {
        {"a device that never ends", "", "/dev/zero", 1, "/dev/zero: not a regular file"},
        {"a FIFO without a writer", "", fifo.string(), 1, "not a regular file"},
        {"standard input from a pipe", "printf '1 2\\n' |", "/dev/stdin", 1, "not a regular file"},
        {"a folder", "", files.path().string(), 1, "Is a directory"},
        {"standard input from a regular file", "<" + data, "/dev/stdin", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both commands must treat the file alike, so each row runs once for --info and once for
        // --export.
        for (const std::string& command : {std::string("--info "), "--export " + (files.path() / "out.png").string() + " "}) {
            const ShellRun run = Vantrel(c.before, command + c.file);
            EXPECT_EQ(run.status, c.status) << command << run.err;
            if (c.status != 0) {
                EXPECT_NE(run.err.find(c.errContains), std::string::npos) << command << run.err;
                EXPECT_EQ(run.out, "");
            }
        }
        // Works in both directions: a refused file must leave no picture, and a file that was read
        // must have produced one.
        EXPECT_EQ(fs::exists(files.path() / "out.png"), c.status == 0) << "a picture only of a file read";
        // Clears the way for the next row, whose check would otherwise find this picture; removing
        // a file that does not exist is no error.
        fs::remove(files.path() / "out.png");
    }
    // The refused FIFO is still there and still a FIFO, so neither command replaced or removed it.
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(OpenedFilesTest, ByteOrderMarks)
{
    struct Case {
        const char* what;
        std::string contents;
        int status;
        std::string outContains;
        std::string errContains;
    };
    // The UTF-16 texts contain zero bytes, so their length of 8 is given: two for the mark and two
    // for each of three characters. The literals are split because a digit directly after \xFE or
    // \0 would be read as part of the escape.
    const Case cases[] = {
        {"UTF-8: the mark is skipped, the first number stays", "\xEF\xBB\xBF" "5 6\n7 8\n", 0,
         "column 0 min 5 max 7 sum 12\n", ""},
        {"UTF-16 little-endian is refused", std::string("\xFF\xFE" "5\0 \0" "6\0", 8), 1, "", "UTF-16"},
        {"UTF-16 big-endian is refused", std::string("\xFE\xFF\0" "5\0 \0" "6", 8), 1, "", "UTF-16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ShellRun run = Vantrel("", "--info " + files.Write("bom.dat", c.contents));
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.out.find(c.outContains), std::string::npos) << run.out;
        EXPECT_NE(run.err.find(c.errContains), std::string::npos) << run.err;
    }
}

// The window's message, as a warning on stderr; the exit status stays 0.
TEST_F(OpenedFilesTest, AFileCutToTheLimitsIsWarnedAbout)
{
    struct Case {
        const char* what;
        std::string contents;
        bool cut;
    };
    // Each limit is tried from both sides: 301 columns and 16384 rows pass silently, while 16385
    // rows, a single one too many, are already cut.
    const Case cases[] = {
        {"305 columns", Row(305) + Row(305), true},
        {"exactly 301 columns", Row(301), false},
        {"16385 rows", Rows(16385), true},
        {"exactly 16384 rows", Rows(16384), false},
    };
    // Every case is written under the same name, cut.dat, so one expected text serves them all.
    const std::string warning = "warning: " + (files.path() / "cut.dat").string() +
                                ": This data file holds more than 16384 rows or 301 columns. "
                                "Only the first 16384 rows and 301 columns are shown.\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = files.Write("cut.dat", c.contents);
        for (const std::string& command : {std::string("--info "), "--export " + (files.path() / "out.png").string() + " "}) {
            const ShellRun run = Vantrel("", command + file);
            EXPECT_EQ(run.status, 0) << command << run.err;
            // Compares all of standard error, so a cut file gets the warning exactly once and a
            // file at the limit gets no output there.
            EXPECT_EQ(run.err, c.cut ? "vantrel: " + warning : "") << command;
        }
    }
}

// Rows that a ";" drops leave columns without values: each still has its line.
TEST_F(OpenedFilesTest, InfoListsEveryColumnAlsoWithoutRows)
{
    // The token that starts with ";" drops both rows, yet the two columns they showed are still
    // counted.
    const ShellRun run = Vantrel("", "--info " + files.Write("dropped.dat", "1 ;x\n2 ;y\n"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("rows 0\ncolumns 2\n"), std::string::npos) << run.out;
    // Searched for as one piece, so the column lines must follow the summary directly and in
    // order.
    EXPECT_NE(run.out.find("no values\ncolumn 0 no values\ncolumn 1 no values\n"), std::string::npos)
        << run.out;
}

}  // namespace
