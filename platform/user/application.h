#pragma once
// The desktop application around the window program.

#include <functional>
#include <span>
#include <string>

// Starts the desktop application (X11 or Wayland), runs program with the
// command line's arguments after the program name, and tears the window
// layer down before the application ends. Without a display: a message on
// stderr and exit status 1, and program is not run.
int RunDesktopProgram(int argc, char** argv, const std::function<int(std::span<const std::string>)>& program);

// Whether a desktop to open windows on is named in the environment; when not,
// why not, as one line.
bool DesktopAvailable(std::string* reason);
