#pragma once
// Printing from the main window: the print dialog, the abort dialog that
// shows the job's progress and lets the user cancel, the print command
// (180) and the printer setup command (280).

#include "app/window_globals.h"
#include "platform/user/user_types.h"

#include <cstdint>

// The print dialog ("PRINT"): the scale and the Center on Page box.
int16_t PRINTDLG(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
// The abort dialog ("AbortDlg"): any command from it cancels the job.
int16_t ABORTDLG(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);

// Command 180: the print dialog; on OK the job, with the window painted
// grey while it runs and the whole window repainted after it.
void PrintFromWindow(HWND window);
// Command 280: the setup dialog of the default printer's driver.
void SetUpPrinterFromWindow(HWND window);
