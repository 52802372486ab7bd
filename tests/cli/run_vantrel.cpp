/*
 * Joins feed, environment and program into one shell command, sends its two output streams to
 * temporary files and returns their contents with the exit status.
 */
#include "tests/cli/run_vantrel.h"

#include "tests/support/outside_programs.h"
#include "tests/support/program_state.h"

#include <cstdlib>
#include <sys/wait.h>

Outcome Vantrel(const std::string& arguments, const std::string& feed, const std::string& environment)
{
    return RunProgram(VANTREL_EXECUTABLE, arguments, feed, environment);
}

Outcome RunProgram(const std::string& executable, const std::string& arguments, const std::string& feed,
                   const std::string& environment)
{
    TemporaryFolder capture;
    // The env words follow the pipe, so they reach the program and not the feed: `cat f | env A=1
    // program`.
    std::string command = (feed.empty() ? "" : feed + " | ") + (environment.empty() ? "" : "env " + environment + " ") +
                          executable + " " + arguments + " >" +
                          (capture.path() / "out").string() + " 2>" + (capture.path() / "err").string();
    int status = std::system(command.c_str());
    // A pipeline's status is that of its last command, the program: a failing feed does not show
    // here.
    return {WEXITSTATUS(status), ReadWholeFile(capture.path() / "out"), ReadWholeFile(capture.path() / "err")};
}
