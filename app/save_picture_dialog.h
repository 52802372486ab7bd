#pragma once
// The Save Picture As dialog ("SAVEPICTURE"), laid out as the open dialog:
// an edit control for the picture's name, the folder's pictures of the
// chosen format and its subfolders to walk into, and the list of formats.
// A typed extension (.png, .wmf, .svg, .pdf, any case) chooses the format;
// any other name gets the chosen format's extension. The picture is the
// chart drawn for the window's client area, written as `vantrel --export`
// writes it; an existing file is replaced only when the user agrees, and a
// picture that cannot be written is reported with the reason while the
// dialog stays open. The folder and format of the last saved picture are
// offered again the next time, for the run. The current directory is as it
// was once the dialog ends.

#include "platform/user/user_types.h"

// The menu command: true when a picture was saved.
bool RunSavePictureDialog(HWND window, const RECT& client);

int16_t SAVEPICTUREDLG(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
