// What the vantrel command line runs: the window program without an option,
// else the batch command its first argument names.

#include "cli/vantrel_commands.h"

#include "cli/bash_completion.h"
#include "cli/batch_document.h"
#include "cli/batch_endings.h"
#include "cli/export_command.h"
#include "cli/export_options.h"
#include "cli/info_command.h"
#include "cli/print_options.h"
#include "cli/qt_program.h"
#include "platform/kernel/file_errors.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

// One run of the command line: the command's own arguments and the whole.
struct Invocation {
    std::span<char* const> arguments;  // those after the command's name
    int argc;
    char** argv;
    const QtCommands* qt;  // none in the batch program
};

// --info reads its arguments as every command does: "--" ends the
// options, so a file may start with '-'.
struct InfoOptions {
    bool quiet = false;
};

constexpr std::array<CommandOption<InfoOptions>, 1> kInfoOptions{{
    {"--quiet", "", "no warnings about the data file on stderr",
     [](std::string_view, InfoOptions& options) -> Problem {
         options.quiet = true;
         return {};
     },
     "-q"},
}};

int RunInfo(const Invocation& run)
{
    InfoOptions options;
    std::vector<std::string> files;
    if (Problem problem = ParseCommandArguments<InfoOptions>(run.arguments, kInfoOptions, options, files))
        return Report(problem);
    if (files.size() != 1) return Report(Problem::BadArguments("--info takes exactly one FILE"));
    return RunInfoCommand(files[0], options.quiet);
}

int RunExport(const Invocation& run)
{
    return RunExportCommand(run.arguments);
}

int RunPrint(const Invocation& run)
{
    if (!run.qt) return RunQtProgram(run.argv);
    return run.qt->runPrint(run.arguments, run.argv[0]);
}

// The window with the one file named, following it.
int RunFollow(const Invocation& run)
{
    if (run.arguments.size() != 1) return Report(Problem::BadArguments("--follow takes exactly one FILE"));
    if (!run.qt) return RunQtProgram(run.argv);
    run.argv[1] = run.argv[0];  // the file's name may look like an option
    return run.qt->runFollowingWindow(run.argc - 1, run.argv + 1);
}

int PrintHelp(const Invocation&);

int PrintVersion(const Invocation&)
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
    int (*run)(const Invocation& run);
};

constexpr std::array<Command, 8> kCommands{{
    {"--info", "--info [--quiet] FILE", "FILE", "load FILE and print its rows, columns and value range", RunInfo},
    {"--export", "--export OUT [options] FILE", "OUT",
     "draw FILE as the window would and write the picture to OUT",
     RunExport},
    {"--follow", "--follow FILE", "FILE", "open the window with FILE and load it again whenever it changes",
     RunFollow},
    {"--print", "--print [options] FILE", "", "print FILE on the default printer", RunPrint},
    {"--help", "", "", "show this help and exit", PrintHelp},
    {"-h", "", "", "", PrintHelp},
    {"--version", "", "", "show the version and exit (also -V)", PrintVersion},
    {"-V", "", "", "", PrintVersion},
}};

int PrintHelp(const Invocation&)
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
    std::printf("\nOptions of --info:\n");
    PrintCommandOptions<InfoOptions>(stdout, kInfoOptions);
    std::printf("\nOptions of --export:\n");
    PrintCommandOptions(stdout, ExportOptionTable());
    std::printf("\nOptions of --print:\n");
    PrintCommandOptions(stdout, PrintOptionTable());
    std::printf("\nFILE - reads the data from standard input; OUT - writes the picture to\n"
                "standard output (name its format with --format). '--' ends the options:\n"
                "what follows is a file, even when it starts with '-'.\n"
                "A data file holds rows of numbers separated by blanks, tabs or commas;\n"
                "'#' starts a comment. Exit status: 0 done, 1 failed, 2 bad arguments.\n");
    return 0;
}

// What was printed reached standard output, or the command fails (a
// reader that went away, a full disk behind a redirection).
int EndWithStandardOutput(int status)
{
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    const int error = errno ? errno : EIO;
    std::clearerr(stdout);
    return Report(Problem::Failed(std::string("standard output: ") + std::strerror(error)));
}

}  // namespace

namespace {

template <typename Options>
std::vector<CompletedOption> CompletedOptions(std::span<const CommandOption<Options>> table)
{
    std::vector<CompletedOption> options;
    for (const CommandOption<Options>& option : table) options.push_back({option.name, option.valueName});
    return options;
}

}  // namespace

std::string VantrelBashCompletion()
{
    std::vector<CompletedCommand> commands;
    for (const Command& command : kCommands) {
        CompletedCommand completed{command.name, {}, command.run != PrintHelp && command.run != PrintVersion};
        if (command.run == RunExport) completed.options = CompletedOptions(ExportOptionTable());
        if (command.run == RunPrint) completed.options = CompletedOptions(PrintOptionTable());
        if (command.run == RunInfo) completed.options = CompletedOptions<InfoOptions>(kInfoOptions);
        commands.push_back(std::move(completed));
    }
    return BashCompletionScript(commands);
}

int RunVantrel(int argc, char** argv, const QtCommands* qt)
{
    // No option: the window program, with the data files named.
    const bool window = argc < 2 || !std::string_view(argv[1]).starts_with("-") || std::string_view(argv[1]) == "--";
    if (window && !qt) return RunQtProgram(argv);
    if (window && argc >= 2 && std::string_view(argv[1]) == "--") {
        argv[1] = argv[0];  // the files after "--" may look like options
        return qt->runWindow(argc - 1, argv + 1);
    }
    if (window) return qt->runWindow(argc, argv);
    const std::string_view option = argv[1];
    PrepareBatchEndings();
    for (const Command& command : kCommands)
        if (command.name == option)
            return EndWithStandardOutput(command.run(
                Invocation{std::span<char* const>(argv + 2, static_cast<size_t>(argc - 2)), argc, argv, qt}));
    return Report(Problem::BadArguments("unknown option: " + std::string(option)));
}
