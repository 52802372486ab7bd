/*
 * Builds the completion script as one string: a fixed head, one case arm for each command, and a
 * fixed tail. When the script runs, the head deals with the first word and with anything after
 * "--"; otherwise the command's arm sets options and files, which the tail turns into suggestions.
 * Names and choices go unescaped into single-quoted shell text, so they must not contain a single
 * quote.
 */
#include "cli/bash_completion.h"

namespace {

std::string Words(const std::vector<std::string_view>& words)
{
    std::string joined;
    for (std::string_view word : words) {
        if (!joined.empty()) joined += ' ';
        joined += word;
    }
    return joined;
}

// "png|wmf|svg|pdf" as "png wmf svg pdf"; a value without choices ("WxH") gives none.
std::string Choices(std::string_view valueName)
{
    if (valueName.find('|') == std::string_view::npos) return "";
    std::string words(valueName);
    for (char& c : words)
        if (c == '|') c = ' ';
    return words;
}

}  // namespace

std::string BashCompletionScript(std::span<const CompletedCommand> commands)
{
    std::vector<std::string_view> names;
    for (const CompletedCommand& command : commands) names.push_back(command.name);

    // The loop looking for "--" stops before the word being completed, so a "--" still being typed
    // is completed as an option.
    std::string script =
        "# bash completion for vantrel, written by its build from the option tables.\n"
        "_vantrel()\n"
        "{\n"
        "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} i\n"
        "    COMPREPLY=()\n"
        "    if [[ $COMP_CWORD -eq 1 ]]; then\n"
        "        if [[ $cur == -* ]]; then\n"
        "            COMPREPLY=($(compgen -W '" + Words(names) + " --' -- \"$cur\"))\n"
        "        else\n"
        "            compopt -o filenames 2>/dev/null\n"
        "            COMPREPLY=($(compgen -f -- \"$cur\"))\n"
        "        fi\n"
        "        return 0\n"
        "    fi\n"
        "    # After \"--\" every word is a file.\n"
        "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
        "        if [[ ${COMP_WORDS[i]} == -- ]]; then\n"
        "            compopt -o filenames 2>/dev/null\n"
        "            COMPREPLY=($(compgen -f -- \"$cur\"))\n"
        "            return 0\n"
        "        fi\n"
        "    done\n"
        "    local options='' files=1\n"
        "    case ${COMP_WORDS[1]} in\n";
    for (const CompletedCommand& command : commands) {
        std::vector<std::string_view> optionNames;
        std::string values;
        for (const CompletedOption& option : command.options) {
            optionNames.push_back(option.name);
            // A switch gets no arm, so the word after it completes as usual.
            if (option.valueName.empty()) continue;
            // With "png|pdf" the arm offers png and pdf. With "WxH" the list is empty, and return
            // 0 keeps the tail from suggesting file names there.
            values += "            " + std::string(option.name) + ") COMPREPLY=($(compgen -W '" +
                      Choices(option.valueName) + "' -- \"$cur\")); return 0 ;;\n";
        }
        script += "    " + std::string(command.name) + ")\n";
        if (!values.empty()) script += "        case $prev in\n" + values + "        esac\n";
        script += "        options='" + Words(optionNames) + "' files=" + (command.takesFiles ? "1" : "0") + " ;;\n";
    }
    // An unknown first word keeps the defaults, options='' and files=1, so "--" and file names are
    // still offered.
    script +=
        "    *) ;;\n"
        "    esac\n"
        "    if [[ $cur == -* ]]; then\n"
        "        COMPREPLY=($(compgen -W \"$options --\" -- \"$cur\"))\n"
        "    elif [[ $files -eq 1 ]]; then\n"
        "        compopt -o filenames 2>/dev/null\n"
        "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
        "    fi\n"
        "    return 0\n"
        "}\n"
        "complete -F _vantrel vantrel\n";
    return script;
}
