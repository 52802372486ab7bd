#include "tests/cli/run_vantrel.h"

#include "tests/support/program_state.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

std::string Slurp(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

Outcome Vantrel(const std::string& arguments)
{
    TemporaryFolder capture;
    std::string command = std::string(VANTREL_EXECUTABLE) + " " + arguments + " >" +
                          (capture.path() / "out").string() + " 2>" + (capture.path() / "err").string();
    int status = std::system(command.c_str());
    return {WEXITSTATUS(status), Slurp(capture.path() / "out"), Slurp(capture.path() / "err")};
}
