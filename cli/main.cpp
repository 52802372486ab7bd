// vantrel: the charting program, and its batch commands.

#include "cli/info_command.h"

#include <cstdio>
#include <string_view>

namespace {

constexpr int kUsageError = 2;

void PrintHelp()
{
    std::printf(
        "Usage: vantrel --info FILE\n"
        "Draws the numeric columns of a data file as point, line or bar charts.\n"
        "\n"
        "  --info FILE   load FILE and print its rows, columns and value range\n"
        "  --help        show this help and exit\n"
        "  --version     show the version and exit\n"
        "\n"
        "A data file holds rows of numbers separated by blanks, tabs or commas;\n"
        "'#' starts a comment.\n");
}

int UsageError(const char* message, std::string_view detail = "")
{
    std::fprintf(stderr, "vantrel: %s%.*s\nTry 'vantrel --help' for more information.\n", message,
                 static_cast<int>(detail.size()), detail.data());
    return kUsageError;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return UsageError("no command given");
    std::string_view option = argv[1];
    if (option == "--help" || option == "-h") {
        PrintHelp();
        return 0;
    }
    if (option == "--version") {
        std::printf("vantrel %s\n", VANTREL_VERSION);
        return 0;
    }
    if (option == "--info") {
        if (argc != 3)
            return UsageError("--info takes exactly one FILE");
        return RunInfoCommand(argv[2]);
    }
    return UsageError("unknown option: ", option);
}
