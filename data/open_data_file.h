#pragma once
// Loading a data file as the document from the window program: the old
// column items leave the Scope menu, the file loads (or the user hears why
// not), the window is asked to repaint and the new columns are listed.

#include "platform/user/user_types.h"

#include <string>

// A load that takes longer than half a second shows the wait cursor, and a
// key press in the main window stops it: the document is left empty, as by
// a failed load, and the box says StoppedMessage(name).
//
// window is the main window: its menu holds the Scope menu, it owns the
// messages and it is repainted.
void OpenDataFile(HWND window, const std::string& name);

// The file the document shown was loaded from, as an absolute path ("" when
// the last load failed or nothing was loaded): the listing of a dialog
// moves the current directory, so the name as typed would not do.
const std::string& LoadedDataFile();

// The message of a stopped load.
std::string StoppedMessage(const std::string& file);
