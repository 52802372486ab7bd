#pragma once
// Warnings the window shows in a message box (or not at all), on stderr for
// the batch commands; they leave the exit status alone, and --quiet keeps
// them back.

#include <string>

// What the batch commands say of a file they read: the first row with
// fields that are not numbers (a header line?), a line that looks like
// decimal commas, and that the document was cut to its limits. The file is
// read at fileName and named as shownAs.
void WarnAboutDataFile(const std::string& fileName, const std::string& shownAs);

// When the settings file could not be used at start-up.
void WarnAboutSettings();
