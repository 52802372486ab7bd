#pragma once
// The vantrel command line: without an option the window program with the
// data files named, else --info, --export, --print, --help or --version.
// Returns the exit status: 0 done, 1 failed, 2 bad arguments.

#include "cli/export_command.h"

#include <span>
#include <string>

// What only the Qt-linked program does: the window and printing.
struct QtCommands {
    int (*runWindow)(int argc, char** argv);
    int (*runPrint)(std::span<char* const> arguments, char* programName);
    // The window with Follow File on: argv as for runWindow.
    int (*runFollowingWindow)(int argc, char** argv);
};

// Without Qt commands (the batch program), a command line that needs them
// is handed over whole to the Qt-linked program (see qt_program.h).
int RunVantrel(int argc, char** argv, const QtCommands* qt);

// The bash completion script of this command line (see bash_completion.h).
std::string VantrelBashCompletion();
