/*
 * Puts the batch commands' warnings on stderr, one line each, led by the program's name. For a
 * data file, NoteDataFile is given the column count of the global layout and the size of the
 * global columns, so the document has to be loaded first; its notes then become up to three
 * separate lines. The settings warning rests on start-up state alone.
 */
#include "cli/batch_warnings.h"

#include "app/startup.h"
#include "data/data_file_notes.h"
#include "data/load_limits.h"
#include "document/color_schemes.h"
#include "document/document.h"

#include <cstdio>

namespace {

// One line: the window's message with its line breaks as blanks.
void Warn(const std::string& subject, std::string text)
{
    for (char& c : text)
        c = c == '\n' ? ' ' : c;
    std::fprintf(stderr, "vantrel: warning: %s%s\n", subject.c_str(), text.c_str());
}

// "data.csv:1: 3 fields are not numbers; read as 0 (a header line?)"
void WarnAboutText(const std::string& shownAs, const DataFileNotes& notes)
{
    const std::string count = notes.textFields == 1 ? "1 field is not a number"
                                                    : std::to_string(notes.textFields) + " fields are not numbers";
    std::fprintf(stderr, "vantrel: %s:%d: %s; read as 0%s\n", shownAs.c_str(), notes.textLine, count.c_str(),
                 notes.textOnFirstRow ? " (a header line?)" : "");
}

// "data.dat:2: 1,5 is read as two numbers, 1 and 5 (decimal commas? write 1.5)"
void WarnAboutDecimalCommas(const std::string& shownAs, const DataFileNotes& notes)
{
    const std::string& number = notes.decimalCommaNumber;
    // The number has to hold a comma: without one find gives npos and the index below is out of
    // range. For "1,5" the comma is at 1, which yields "1", "5" and "1.5".
    const size_t comma = number.find(',');
    std::string withPoint = number;
    withPoint[comma] = '.';
    std::fprintf(stderr, "vantrel: %s:%d: %s is read as two numbers, %s and %s (decimal commas? write %s)\n",
                 shownAs.c_str(), notes.decimalCommaLine, number.c_str(), number.substr(0, comma).c_str(),
                 number.substr(comma + 1).c_str(), withPoint.c_str());
}

}  // namespace

void WarnAboutDataFile(const std::string& fileName, const std::string& shownAs)
{
    const DataFileNotes notes = NoteDataFile(fileName, layout.columnCount, columns.size());
    // A line number of 0 means that nothing of the sort was noted.
    if (notes.textLine > 0) WarnAboutText(shownAs, notes);
    if (notes.decimalCommaLine > 0) WarnAboutDecimalCommas(shownAs, notes);
    if (notes.cut) Warn(shownAs + ": ", kDataFileCutMessage);
}

void WarnAboutSettings()
{
    if (!settingsFileProblem.empty())
        Warn("", SettingsProblemMessage());
}
