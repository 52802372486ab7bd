#pragma once
// The program's help window, showing the help pages that ship inside it.

#include "platform/user/user_types.h"

#include <cstdint>
#include <string>

// HELP_INDEX opens the contents page of the named help file ("vantrel.hlp";
// names without regard to case), HELP_HELPONHELP the page on using help,
// HELP_QUIT closes the help window. False for a help file there is none of.
bool WinHelp(HWND window, const char* helpFile, uint16_t command, uint32_t data);

// The page the help window shows ("vantrel.html"), empty while it is closed.
std::string HelpWindowPage();
