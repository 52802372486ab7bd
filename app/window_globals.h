#pragma once
// The app layer's state: the window program's handles, its instance, the
// main window, the accelerator table, the title picture, the last About
// window and the abort dialog of a running print job. Set at start-up, by
// the About command and by printing; they live for the whole run.
// docs/state.md says who writes each and when.

#include "platform/gdi/gdi_types.h"
#include "platform/user/user_types.h"

extern HINSTANCE appInstance;
extern HWND mainWindow;  // 0 until CreateWindow returns
extern HACCEL accelTable;
extern HBITMAP titleBitmap;  // "BMP_TITLE", 280 x 243
extern HWND aboutWindow;     // the About window made last
extern HWND abortDialog;     // the abort dialog while a print job runs, else 0

inline constexpr char kAppCaption[] = "Vantrel!";
inline constexpr char kMainWindowClass[] = "OskimoWClass";
inline constexpr char kAboutWindowClass[] = "OskimoAboutWClass";
