/*
 * Holds the parts of option handling that do not depend on a command's options type, so the
 * templates in the header share them. The parser asks IsFileName first and Split after it; the
 * help goes through PrintRow.
 */
#include "cli/command_options.h"

#include <algorithm>

Problem InvalidValue(std::string_view name, std::string_view value, std::string_view expected)
{
    return Problem::BadArguments("invalid value for " + std::string(name) + ": '" + std::string(value) + "' (" +
                                 std::string(expected) + ")");
}

namespace command_options_detail {

SplitArgument Split(std::string_view argument)
{
    // Only long options carry their value after '='; "-x=1" is the option "-x=1".
    const size_t equals = argument.starts_with("--") ? argument.find('=') : std::string_view::npos;
    if (equals == std::string_view::npos) return {argument, {}, false};
    // An empty value still counts as given: "--size=" sets hasValue, so the parser does not take
    // the next argument instead.
    return {argument.substr(0, equals), argument.substr(equals + 1), true};
}

bool IsFileName(std::string_view argument) { return argument == "-" || !argument.starts_with('-'); }

void PrintRow(std::FILE* out, std::string_view name, std::string_view valueName, std::string_view help)
{
    std::string left = "  " + std::string(name);
    if (!valueName.empty()) left += " " + std::string(valueName);
    constexpr size_t kHelpColumn = 28;
    // At least one blank always separates the two parts. "  --size WxH" has 12 characters and is
    // padded to 28; a left part of 30 grows to 31.
    left.resize(std::max(left.size() + 1, kHelpColumn), ' ');
    std::fprintf(out, "%s%.*s\n", left.c_str(), static_cast<int>(help.size()), help.data());
}

}  // namespace command_options_detail
