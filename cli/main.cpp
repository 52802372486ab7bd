// vantrel: the charting program, and its batch commands.

#include "app/window_program.h"
#include "cli/export_command.h"
#include "cli/info_command.h"
#include "cli/print_command.h"
#include "platform/user/batch_application.h"

#include <cstdio>
#include <span>
#include <string_view>

namespace {

constexpr int kUsageError = 2;

void PrintHelp()
{
    std::printf(
        "Usage: vantrel [FILE.DAT...]\n"
        "       vantrel --info FILE\n"
        "       vantrel --export OUT [options] FILE\n"
        "       vantrel --print [--scale P] [--no-center] FILE\n"
        "Draws the numeric columns of a data file as point, line or bar charts.\n"
        "Without an option it opens its window and loads the files named, from\n"
        "left to right; the last one that loads stays.\n"
        "\n"
        "  --info FILE   load FILE and print its rows, columns and value range\n"
        "  --export OUT  draw FILE as the window would and write the picture to OUT,\n"
        "                a .png bitmap, a .wmf metafile, an .svg picture or a\n"
        "                one-page vector .pdf\n"
        "  --print       print FILE on the default printer, P percent of the page\n"
        "                (default 95), centred unless --no-center\n"
        "\n"
        "Options of --export:\n"
        "  --size WxH              client area drawn for (default 640x480)\n"
        "  --kind bar|line|point   chart kind of every column (default bar)\n"
        "  --style N               style of that kind (default 0)\n"
        "  --point-size 0|-1|-2|-3 Tiny, Small, Large, Very Large\n"
        "  --line-width 0|-1|-2|-3 Hair Line, Thin, Thick, Very Thick\n"
        "  --bar-width P           bar width in percent of its slot (default 100)\n"
        "  --scheme K              colour scheme K of the settings file (default 0)\n"
        "  --no-grid               no grid, zero line or axes\n"
        "  --divisions H,V         grid divisions (default 30,20)\n"
        "\n"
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
    // No option: the window program, with the data files named.
    if (argc < 2 || !std::string_view(argv[1]).starts_with("-"))
        return RunWindowProgram(argc, argv);
    std::string_view option = argv[1];
    if (option == "--") {
        argv[1] = argv[0];  // the files after "--" may look like options
        return RunWindowProgram(argc - 1, argv + 1);
    }
    if (option == "--help" || option == "-h") {
        PrintHelp();
        return 0;
    }
    if (option == "--version") {
        std::printf("vantrel %s\n", VANTREL_VERSION);
        return 0;
    }
    if (option == "--export" || option == "--print") {
        BatchApplication application(argv[0]);
        std::span<char* const> arguments(argv + 2, static_cast<size_t>(argc - 2));
        if (option == "--export") return RunExportCommand(arguments, application);
        application.start();  // printers paint through Qt
        return RunPrintCommand(arguments);
    }
    if (option == "--info") {
        if (argc != 3)
            return UsageError("--info takes exactly one FILE");
        return RunInfoCommand(argv[2]);
    }
    return UsageError("unknown option: ", option);
}
