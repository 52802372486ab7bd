/*
 * Checks whether the loaded data or the settings file calls for a warning, and prints it as a
 * single stderr line in the window's own words.
 */
#include "cli/batch_warnings.h"

#include "app/startup.h"
#include "data/load_limits.h"
#include "document/color_schemes.h"
#include "document/document.h"

#include <cstdio>

namespace {

// One line: the window's message with its line breaks as blanks.
void Warn(const std::string& subject, std::string text)
{
    // Changed in the by-value copy: "a\nb" prints as "a b".
    for (char& c : text)
        c = c == '\n' ? ' ' : c;
    std::fprintf(stderr, "vantrel: warning: %s%s\n", subject.c_str(), text.c_str());
}

}  // namespace

void WarnIfCut(const std::string& fileName, const std::string& shownAs)
{
    if (LoadedDocumentWasCut(fileName, layout, columns))
        Warn((shownAs.empty() ? fileName : shownAs) + ": ", kDataFileCutMessage);
}

void WarnAboutSettings()
{
    if (!settingsFileProblem.empty())
        Warn("", SettingsProblemMessage());
}
