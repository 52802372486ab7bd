#pragma once
// The bash completion of the command line, written from the same tables the
// commands parse their arguments by and --help prints, so that it cannot
// drift from them. The build writes it with `vantrel-completion` and
// installs it into bash-completion's folder.

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct CompletedOption {
    std::string_view name;       // "--size"
    std::string_view valueName;  // "WxH"; "a|b|c" offers a, b and c; empty for a switch
};

struct CompletedCommand {
    std::string_view name;  // "--export"
    std::vector<CompletedOption> options;
    bool takesFiles = true;  // its other arguments are file names
};

// A bash script that completes `vantrel`: the commands in the first place
// (a file there opens the window), then the command's options, the choices
// of an option's value, and file names.
std::string BashCompletionScript(std::span<const CompletedCommand> commands);
