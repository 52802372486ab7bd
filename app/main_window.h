#pragma once
// The program's start and its main window: WinMain registers the window
// classes, makes the main window, loads the files named on the command line
// and runs the message loop; MAINWNDPROC handles the main window's messages.

#include "platform/user/user_types.h"

#include <span>
#include <string>

// fileNames are loaded from first to last; the last that loads stays.
// Returns the exit code (0 when a class or the window cannot be made).
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, std::span<const std::string> fileNames,
            int16_t showCommand);

LRESULT MAINWNDPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);

// Registers the main and About window classes; false when either fails.
bool RegisterWindowClasses(HINSTANCE instance);
// Start-up up to the visible window: the classes, the accelerators, the main
// window with its check marks and the title picture, the files. Returns the
// main window, or 0. WinMain is this, then ShowWindow and the message loop.
HWND StartWindowProgram(HINSTANCE instance, HINSTANCE previousInstance, std::span<const std::string> fileNames);
// The body of the message loop: the main window's accelerators first, else
// the message translated and dispatched.
void HandleProgramMessage(MSG* message);

