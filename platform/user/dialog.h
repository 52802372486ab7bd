#pragma once
// Dialogs built from the templates in the program's resources: positions in
// dialog units, one unit two pixels each way; the controls are desktop
// widgets whose clicks reach the dialog procedure as WM_COMMAND with the
// control's id and the notification code (lParam high word).

#include "platform/user/resource_types.h"
#include "platform/user/user_types.h"

#include <functional>

// Procedure instances are the procedures themselves.
inline DLGPROC MakeProcInstance(DLGPROC procedure, HINSTANCE) { return procedure; }
inline void FreeProcInstance(DLGPROC) {}

// Runs the dialog modally: the owner is disabled, the procedure receives
// WM_INITDIALOG and then every message for the dialog, until it calls
// EndDialog, whose result this returns. -1 when there is no such template.
int16_t DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure);
// The same from a template at hand rather than one named in the resources.
int16_t DialogBoxIndirect(HINSTANCE instance, const DialogTemplate& layout, HWND owner, DLGPROC procedure);
// A modeless dialog: shown, and its messages come through the main loop.
HWND CreateDialog(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure);
// Ends a modal dialog with the result (after its procedure returns); closes
// a modeless one.
bool EndDialog(HWND dialog, int16_t result);

// The control with that id; 0 when there is none.
HWND GetDlgItem(HWND dialog, uint16_t controlId);
uint16_t GetDlgCtrlID(HWND control);

// Tests drive modal dialogs from here: called with the dialog once its
// procedure has handled WM_INITDIALOG, before the dialog's loop runs. An
// empty hook removes it.
using ModalDialogHook = std::function<void(HWND dialog)>;
void SetModalDialogHook(ModalDialogHook hook);
