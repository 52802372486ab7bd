// vantrel-completion: prints the bash completion of the vantrel command
// line, for the build to install.

#include "cli/vantrel_commands.h"

#include <cstdio>

int main()
{
    const std::string script = VantrelBashCompletion();
    return std::fputs(script.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}
