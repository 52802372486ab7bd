// What the vantrel command line runs: the window program without an option,
// else the batch command its first argument names.

#include "cli/vantrel_commands.h"

#include "app/window_program.h"
#include "cli/batch_document.h"
#include "cli/export_command.h"
#include "cli/export_options.h"
#include "cli/info_command.h"
#include "cli/print_command.h"
#include "platform/user/batch_application.h"

#include <array>
#include <cstdio>
#include <span>
#include <string_view>

namespace {

using Arguments = std::span<char* const>;  // those after the command's name

int RunInfo(Arguments arguments, char*)
{
    if (arguments.size() != 1) return ReportUsageError("--info takes exactly one FILE");
    return RunInfoCommand(arguments[0]);
}

int RunExport(Arguments arguments, char* programName)
{
    BatchApplication application(programName);
    return RunExportCommand(arguments, application);
}

int RunPrint(Arguments arguments, char* programName)
{
    BatchApplication application(programName);
    application.start();  // printers paint through Qt
    return RunPrintCommand(arguments);
}

int PrintHelp(Arguments, char*);

int PrintVersion(Arguments, char*)
{
    std::printf("vantrel %s\n", VANTREL_VERSION);
    return 0;
}

// The commands: what main() runs and what --help lists.
struct Command {
    std::string_view name;
    std::string_view usage;      // what follows "vantrel" in the usage lines; empty: not listed there
    std::string_view valueName;  // as the command's help row shows it
    std::string_view help;
    int (*run)(Arguments arguments, char* programName);
};

constexpr std::array<Command, 6> kCommands{{
    {"--info", "--info FILE", "FILE", "load FILE and print its rows, columns and value range", RunInfo},
    {"--export", "--export OUT [options] FILE", "OUT",
     "draw FILE as the window would and write the picture to OUT",
     RunExport},
    {"--print", "--print [options] FILE", "", "print FILE on the default printer", RunPrint},
    {"--help", "", "", "show this help and exit", PrintHelp},
    {"-h", "", "", "", PrintHelp},
    {"--version", "", "", "show the version and exit", PrintVersion},
}};

int PrintHelp(Arguments, char*)
{
    std::printf("Usage: vantrel [FILE.DAT...]\n");
    for (const Command& command : kCommands)
        if (!command.usage.empty())
            std::printf("       vantrel %.*s\n", static_cast<int>(command.usage.size()), command.usage.data());
    std::printf("Draws the numeric columns of a data file as point, line or bar charts.\n"
                "Without an option it opens its window and loads the files named, from\n"
                "left to right; the last one that loads stays.\n\n");
    for (const Command& command : kCommands)
        if (!command.help.empty())
            command_options_detail::PrintRow(stdout, command.name, command.valueName, command.help);
    std::printf("\nOptions of --export:\n");
    PrintCommandOptions(stdout, ExportOptionTable());
    std::printf("\nOptions of --print:\n");
    PrintCommandOptions(stdout, PrintOptionTable());
    std::printf("\nFILE - reads the data from standard input; OUT - writes the picture to\n"
                "standard output (name its format with --format).\n"
                "A data file holds rows of numbers separated by blanks, tabs or commas;\n"
                "'#' starts a comment. Exit status: 0 done, 1 failed, 2 bad arguments.\n");
    return 0;
}

}  // namespace

int RunVantrel(int argc, char** argv)
{
    // No option: the window program, with the data files named.
    if (argc < 2 || !std::string_view(argv[1]).starts_with("-"))
        return RunWindowProgram(argc, argv);
    const std::string_view option = argv[1];
    if (option == "--") {
        argv[1] = argv[0];  // the files after "--" may look like options
        return RunWindowProgram(argc - 1, argv + 1);
    }
    for (const Command& command : kCommands)
        if (command.name == option) return command.run(Arguments(argv + 2, static_cast<size_t>(argc - 2)), argv[0]);
    return ReportUsageError("unknown option: " + std::string(option));
}
