// What the batch commands say on stderr about a data file a reader may not
// expect: each warning once per file, the exit status unchanged, nothing
// for a clean file and nothing under --quiet.

#include "tests/cli/run_vantrel.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Rows(int count, const std::string& row)
{
    std::string text;
    for (int i = 0; i < count; ++i) text += row;
    return text;
}

// Written with F for the file's name, as Warnings returns it.
const std::string kCut =
    "vantrel: warning: F: This data file holds more than 16384 rows or 301 columns. Only the first 16384 rows "
    "and 301 columns are shown.\n";

struct Case {
    const char* name;
    std::string contents;
    // Compared with the whole of stderr, so an empty string means that no warning may appear.
    std::string err;  // F stands for the file's name
};

// The warnings of a file, with the file's name as F.
std::string Warnings(const Outcome& run, const std::string& file)
{
    std::string err = run.err;
    // The search resumes just past the one-letter replacement, so "vantrel: /tmp/data.csv:1:"
    // becomes "vantrel: F:1:" and later mentions are replaced as well.
    for (size_t at = err.find(file); at != std::string::npos; at = err.find(file, at + 1)) err.replace(at, file.size(), "F");
    return err;
}

TEST(BatchWarnings, EachSurpriseOnceAndNothingForACleanFile)
{
    const Case cases[] = {
        {"header line", "month,north,south,east\n1,2,3,4\n5,6,7,8\n",
         "vantrel: F:1: 4 fields are not numbers; read as 0 (a header line?)\n"},
        {"text in a later row, named by its line", "# sales\n\n1 2 3\n4 n/a 6\n7 x y\n",
         "vantrel: F:4: 1 field is not a number; read as 0\n"},
        {"text beyond the columns kept is not read", "1 2\n3 4 total\n", ""},
        {"a dropped row is not read", "1 ;x 2\n3 4 5\n", ""},
        {"decimal commas", "1,5 2,5\n3,25 4,75\n",
         "vantrel: F:1: 1,5 is read as two numbers, 1 and 5 (decimal commas? write 1.5)\n"},
        {"commas that part the fields", "10,20,30\n40, 50, 60\n", ""},
        {"clean numbers", "1 2.5 -3e2\n+4 .5 6d1\n", ""},
        {"the limit after dropped rows", "5 ;x\n" + Rows(16383, "1 2\n") + "99 99\n", kCut},
        {"the limit without dropped rows", Rows(16384, "1 2\n") + "99 99\n", kCut},
        {"exactly the limit", Rows(16384, "1 2\n"), ""},
        {"the limit reached with a dropped row", "5 ;x\n" + Rows(16383, "1 2\n"), ""},
    };
    TemporaryFolder files;
    for (const Case& c : cases) {
        const std::string file = files.Write("data.csv", c.contents);
        Outcome info = Vantrel("--info " + file);
        EXPECT_EQ(info.status, 0) << c.name;
        EXPECT_EQ(Warnings(info, file), c.err) << c.name;
        Outcome quiet = Vantrel("--info --quiet " + file);
        EXPECT_EQ(quiet.status, 0) << c.name;
        EXPECT_EQ(quiet.err, "") << c.name;
        // Quiet may silence stderr only; what --info prints must stay the same.
        EXPECT_EQ(quiet.out, info.out) << c.name;
    }
}

TEST(BatchWarnings, EveryCommandWarnsAndTakesQuiet)
{
    TemporaryFolder files;
    const std::string file = files.Write("data.csv", "a b\n1 2\n3 4\n");
    const std::string warning = "vantrel: " + file + ":1: 2 fields are not numbers; read as 0 (a header line?)\n";
    const std::string out = (files.path() / "out.svg").string();
    // Each command ends in a space because the quiet option or the file name is appended directly.
    // The export runs three times onto the same out.svg, so it must also succeed over an existing
    // picture.
    for (const std::string& command : {"--export " + out + " ", std::string("--info ")}) {
        Outcome run = Vantrel(command + file);
        EXPECT_EQ(run.status, 0) << command;
        EXPECT_EQ(run.err, warning) << command;
        for (const char* quiet : {"-q ", "--quiet "}) {
            Outcome silent = Vantrel(command + quiet + file);
            EXPECT_EQ(silent.status, 0) << command << quiet;
            EXPECT_EQ(silent.err, "") << command << quiet;
        }
    }
    // The second argument is a shell command that feeds standard input. With no file name to show,
    // the warning says "standard input", and a single bad field takes the singular wording.
    Outcome fromPipe = Vantrel("--info -", "printf 'x 1\\n2 3\\n'");
    EXPECT_EQ(fromPipe.err, "vantrel: standard input:1: 1 field is not a number; read as 0 (a header line?)\n");
}

}  // namespace
