/*
 * Turns the system's paper setting into a page size: PaperSetting fetches the raw name, Lowered
 * folds its case, and kPapers is searched for an exact match. A file that cannot be read gives an
 * empty name, which matches no entry and so ends at the fallback.
 */
#include "platform/gdi/printer/printer_paper_size.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace {

struct NamedPaper {
    std::string_view name;
    QPageSize::PageSizeId id;
};

// Names here must be lower case, since only the setting is folded before the comparison.
constexpr std::array kPapers{
    NamedPaper{"a3", QPageSize::A3},         NamedPaper{"a4", QPageSize::A4},
    NamedPaper{"a5", QPageSize::A5},         NamedPaper{"b5", QPageSize::B5},
    NamedPaper{"letter", QPageSize::Letter}, NamedPaper{"legal", QPageSize::Legal},
    NamedPaper{"executive", QPageSize::Executive},
};

std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; });
    return text;
}

// The first word of the first line that is not blank or a '#' comment.
std::string FirstWordOf(const char* path)
{
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        // Counting '\r' as blank keeps a file with CRLF line ends from yielding "a4\r", which
        // would match nothing.
        size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#')
            continue;
        size_t end = line.find_first_of(" \t\r", start);
        return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
    return {};
}

std::string PaperSetting()
{
    // A variable set to nothing counts as unset. Its value is taken whole, so blanks around the
    // name prevent a match.
    if (const char* variable = std::getenv("PAPERSIZE"); variable && variable[0])
        return variable;
    const char* file = std::getenv("PAPERCONF");
    return FirstWordOf(file && file[0] ? file : "/etc/papersize");
}

}  // namespace

QPageSize SystemPaperSize()
{
    const std::string name = Lowered(PaperSetting());
    for (const NamedPaper& paper : kPapers)
        if (paper.name == name)
            return QPageSize(paper.id);
    return QPageSize(QPageSize::A4);
}
