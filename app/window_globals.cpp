/*
 * Defines the shared handles, which start as zero, meaning none yet.
 */
#include "app/window_globals.h"

HINSTANCE appInstance;
HWND mainWindow;
HACCEL accelTable;
HBITMAP titleBitmap;
HWND aboutWindow;
HWND abortDialog;
