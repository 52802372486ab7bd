#pragma once
// Loading a data file as the document from the window program: the old
// column items leave the Scope menu, the file loads (or the user hears why
// not), the window is asked to repaint and the new columns are listed.

#include <string>

void OpenDataFile(const std::string& name);
