// The conventions of a command line that scripts rely on: output that
// cannot be written is a failure, "--" ends the options of every command,
// -V is --version, and the bash completion offers what the commands take.

#include "tests/cli/run_vantrel.h"
#include "tests/support/outside_programs.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace {

// The exit status and stderr of vantrel with its standard output on a full disk.
Outcome VantrelIntoFullDisk(const std::string& arguments)
{
    TemporaryFolder capture;
    const std::string command = std::string(VANTREL_EXECUTABLE) + " " + arguments + " >/dev/full 2>" +
                                (capture.path() / "err").string();
    const int status = std::system(command.c_str());
    return {WEXITSTATUS(status), "", ReadWholeFile(capture.path() / "err")};
}

TEST(CommandLine, OutputThatCannotBeWrittenFails)
{
    TemporaryFolder files;
    const std::string data = files.Write("data.dat", "1 2\n3 4\n");
    for (const std::string& arguments : {"--info " + data, std::string("--help"), std::string("--version"),
                                        std::string("-V"), "--export - --format svg " + data}) {
        Outcome run = VantrelIntoFullDisk(arguments);
        EXPECT_EQ(run.status, 1) << arguments;
        EXPECT_EQ(run.err, "vantrel: standard output: No space left on device\n") << arguments;
    }
}

TEST(CommandLine, DoubleDashEndsTheOptionsOfEveryCommand)
{
    TemporaryFolder files;
    const std::string folder = files.path().string();
    files.Write("-data.dat", "1 2\n3 4\n");
    Outcome info = Vantrel("--info -- -data.dat", "", "-C " + folder);
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(info.out.rfind("rows 2\ncolumns 2\n", 0), 0u) << info.out;
    Outcome exported = Vantrel("--export " + folder + "/out.svg -- -data.dat", "", "-C " + folder);
    EXPECT_EQ(exported.status, 0) << exported.err;
    // Without "--" the name is an option the command does not know.
    Outcome refused = Vantrel("--info -data.dat", "", "-C " + folder);
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("unknown option: -data.dat"), std::string::npos) << refused.err;
}

TEST(CommandLine, ShortVersionIsVersion)
{
    Outcome version = Vantrel("-V");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "vantrel " VANTREL_VERSION "\n");
    EXPECT_EQ(version.out, Vantrel("--version").out);
}

// The completion, run by bash as bash-completion runs it: the words offered
// for a command line typed up to the cursor.
std::string Completions(const std::string& line)
{
    TemporaryFolder capture;
    const std::string script = capture.Write(
        "complete.sh", "source '" VANTREL_BASH_COMPLETION "'\n"
                       "read -ra COMP_WORDS <<< \"$1\"\n"
                       "[[ $1 == *' ' ]] && COMP_WORDS+=('')\n"
                       "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
                       "_vantrel\n"
                       "printf '%s\\n' \"${COMPREPLY[@]}\" | sort\n");
    const std::string command = "cd '" + capture.path().string() + "' && bash '" + script + "' '" + line + "' >" +
                                (capture.path() / "out").string() + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << line;
    return ReadWholeFile(capture.path() / "out");
}

TEST(CommandLine, BashCompletionOffersWhatTheCommandsTake)
{
    struct Case {
        std::string line;
        std::string offered;
    };
    const Case cases[] = {
        {"vantrel --ver", "--version\n"},
        {"vantrel --export out.png --fo", "--format\n"},
        {"vantrel --export out.png --format ", "pdf\npng\nsvg\nwmf\n"},
        {"vantrel --export out.png --kind l", "line\n"},
        {"vantrel --export out.png --line-width -", "-1\n-2\n-3\n"},
        {"vantrel --print --sc", "--scale\n"},
        {"vantrel --print --s", "--scale\n"},
        {"vantrel --export out.png --size ", "\n"},  // a number: nothing to offer
        {"vantrel --info complete", "complete.sh\n"},
        {"vantrel --export out.png -- --f", "\n"},  // after "--" only files
    };
    for (const Case& c : cases) EXPECT_EQ(Completions(c.line), c.offered) << c.line;
}

}  // namespace
