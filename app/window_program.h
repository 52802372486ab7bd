#pragma once
// The window program as the command line starts it: every argument is the
// name of a data file (blanks and all), loaded from first to last.

// Returns the exit code; 1 when there is no display to open the window on.
int RunWindowProgram(int argc, char** argv);
