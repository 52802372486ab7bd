#pragma once
// Warnings the window shows in a message box, on stderr for the batch
// commands; they leave the exit status alone.

#include <string>

// When the document just loaded from fileName was cut to the document's
// limits; the warning names the file as shownAs (default: fileName).
void WarnIfCut(const std::string& fileName, const std::string& shownAs = "");

// When the settings file could not be used at start-up.
void WarnAboutSettings();
