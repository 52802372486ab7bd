#include "data/data_file_notes.h"

#include "data/data_file_reader.h"
#include "data/loader.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Whether the token has a leading number (see ConvertNumberToken); one
// without it is read as 0.
bool StartsWithNumber(std::string_view token)
{
    size_t at = 0;
    if (at < token.size() && (token[at] == '+' || token[at] == '-')) ++at;
    if (at < token.size() && token[at] == '.') ++at;
    return at < token.size() && IsDigit(token[at]);
}

// The first "digits,digits" of the line with no blank after the comma, on
// a line that parts its fields by blanks too; "" when there is none. A
// file that parts its fields by commas alone ("10,20,30") is not meant.
std::string DecimalCommaNumber(std::string_view line)
{
    // The text of a line ends at a "#" or a NUL, as its tokens do.
    line = line.substr(0, line.find_first_of(std::string_view("#\0", 2)));
    if (line.find_first_of(" \t") == std::string_view::npos) return "";
    for (size_t comma = line.find(','); comma != std::string_view::npos; comma = line.find(',', comma + 1)) {
        if (comma == 0 || comma + 1 == line.size() || !IsDigit(line[comma - 1]) || !IsDigit(line[comma + 1]))
            continue;
        size_t start = comma;
        while (start > 0 && IsDigit(line[start - 1])) --start;
        size_t end = comma + 1;
        while (end < line.size() && IsDigit(line[end])) ++end;
        return std::string(line.substr(start, end - start));
    }
    return "";
}

}  // namespace

DataFileNotes NoteDataFile(const std::string& fileName, int columnCount, std::size_t columnCapacity)
{
    DataFileNotes notes;
    DataFileReader reader(fileName);
    if (!reader.IsOpen()) return notes;
    int lineNumber = 0;
    bool lineStarts = true;  // a long line comes in pieces, counted as one line
    int rows = 0;
    int fewestFields = 0;
    std::string_view line;
    while (rows <= kMaxRows && reader.NextLine(line)) {
        lineNumber += lineStarts ? 1 : 0;
        lineStarts = line.ends_with('\n');
        LineTokens tokens(line);
        std::string_view token;
        if (!tokens.Next(token)) continue;
        ++rows;
        int fields = 1;
        int text = 0;
        bool dropped = false;
        for (;;) {
            if (fields <= columnCount && token.front() == ';') dropped = true;
            if (fields <= columnCount && !dropped && !StartsWithNumber(token)) ++text;
            if (!tokens.Next(token)) break;
            ++fields;
        }
        fewestFields = rows == 1 ? fields : std::min(fewestFields, fields);
        if (rows > kMaxRows) break;  // not kept: it only shows that there is more
        if (!dropped && text > 0 && notes.textLine == 0) {
            notes.textLine = lineNumber;
            notes.textFields = text;
            notes.textOnFirstRow = rows == 1;
        }
        if (notes.decimalCommaLine == 0) {
            notes.decimalCommaNumber = DecimalCommaNumber(line);
            if (!notes.decimalCommaNumber.empty()) notes.decimalCommaLine = lineNumber;
        }
    }
    notes.cut = rows > kMaxRows || static_cast<std::size_t>(fewestFields) > columnCapacity;
    return notes;
}
