#pragma once
// The window program's handles: its instance, the main window, the
// accelerator table, the title picture and the last About window. Set at
// start-up and by the About command; they live for the whole run.

#include "platform/gdi/gdi_types.h"
#include "platform/user/user_types.h"

extern HINSTANCE appInstance;
extern HWND mainWindow;  // 0 until CreateWindow returns
extern HACCEL accelTable;
extern HBITMAP titleBitmap;  // "BMP_TITLE", 280 x 243
extern HWND aboutWindow;     // the About window made last

inline constexpr char kAppCaption[] = "Vantrel!";
inline constexpr char kMainWindowClass[] = "OskimoWClass";
inline constexpr char kAboutWindowClass[] = "OskimoAboutWClass";
