#pragma once
// The options of a batch command, kept in one table: the parser reads the
// arguments by it and --help prints it, so the two cannot drift apart.

#include "cli/problem.h"

#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

template <typename Options>
struct CommandOption {
    std::string_view name;       // "--size"
    std::string_view valueName;  // "WxH" as --help shows it; empty for a switch
    std::string_view help;       // what it does, for --help and the manual
    // Stores the value (empty for a switch); a problem when the value is
    // not one the option takes.
    Problem (*apply)(std::string_view value, Options& options);
    std::string_view shortName = {};  // "-q", or none
};

// "invalid value for --size: '0x10' (WxH, 1 to 16384)"
Problem InvalidValue(std::string_view name, std::string_view value, std::string_view expected);

namespace command_options_detail {

// One argument as the parser sees it.
struct SplitArgument {
    std::string_view name;   // "--size" of "--size=10x10"
    std::string_view value;  // "10x10"
    bool hasValue = false;   // an '=' was given
};
SplitArgument Split(std::string_view argument);
bool IsFileName(std::string_view argument);  // not an option: "-" or no leading '-'
void PrintRow(std::FILE* out, std::string_view name, std::string_view valueName, std::string_view help);

}  // namespace command_options_detail

// Reads the arguments of one command by its table: options in any order,
// with their values as "--name VALUE" or "--name=VALUE"; "-" (standard
// input) and words that do not start with '-' are files, and so is every
// argument after "--". A problem unless every argument was taken.
template <typename Options>
Problem ParseCommandArguments(std::span<char* const> arguments, std::span<const CommandOption<Options>> table,
                                  Options& options, std::vector<std::string>& files)
{
    using namespace command_options_detail;
    bool onlyFiles = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (onlyFiles || IsFileName(argument)) {
            files.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            onlyFiles = true;
            continue;
        }
        const SplitArgument split = Split(argument);
        const CommandOption<Options>* option = nullptr;
        for (const CommandOption<Options>& candidate : table)
            if (candidate.name == split.name || (!candidate.shortName.empty() && candidate.shortName == split.name))
                option = &candidate;
        if (!option) return Problem::BadArguments("unknown option: " + std::string(split.name));
        std::string_view value = split.value;
        if (option->valueName.empty()) {
            if (split.hasValue) return Problem::BadArguments(std::string(option->name) + " takes no value");
        } else if (!split.hasValue) {
            if (++i == arguments.size()) return Problem::BadArguments(std::string(option->name) + " needs a value");
            value = arguments[i];
        }
        if (Problem problem = option->apply(value, options)) return problem;
    }
    return {};
}

// The table as --help shows it, one option a line.
template <typename Options>
void PrintCommandOptions(std::FILE* out, std::span<const CommandOption<Options>> table)
{
    for (const CommandOption<Options>& option : table) {
        const std::string names =
            option.shortName.empty() ? std::string(option.name) : std::string(option.shortName) + ", " + std::string(option.name);
        command_options_detail::PrintRow(out, names, option.valueName, option.help);
    }
}
