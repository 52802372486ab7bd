#pragma once
// The program's message queue. Qt input on the program's windows, menu picks
// and posted messages wait here in order; WM_PAINT comes when nothing else
// waits and a window has an area to paint; WM_QUIT after PostQuitMessage.

#include "platform/user/user_types.h"

// Waits (in Qt's event loop) for the next message matching the filters
// (window 0: all windows; first and last 0: all messages) and removes it.
// Returns false for WM_QUIT.
bool GetMessage(MSG* message, HWND window, uint16_t first, uint16_t last);

// Lets Qt deliver pending input into the queue, then looks for a matching
// message without waiting; PM_REMOVE takes it out. While a long drawing polls
// this once per row, Qt is asked for input at most every few milliseconds
// (and always on the first poll after a dispatch), so polling stays cheap.
bool PeekMessage(MSG* message, HWND window, uint16_t first, uint16_t last, uint16_t flags);

// Puts WM_CHAR right behind a key press that types a character.
bool TranslateMessage(const MSG* message);
LRESULT DispatchMessage(const MSG* message);
void PostQuitMessage(int16_t exitCode);
