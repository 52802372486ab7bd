#pragma once

#include "cli/print_options.h"

#include <span>

// `vantrel --print [--scale P] [--no-center] FILE`: prints FILE ("-":
// standard input) on the default printer as the print command does after
// its dialog. No window is shown: the job's progress goes to stderr as one
// line per band, and a failure as one "vantrel:" line with its reason (the
// file or queue and the system's error text). Ctrl+C cancels the job like
// the abort dialog's Cancel. Needs a Qt application object (the offscreen
// platform will do). Returns the exit status: 0 when the page went to the
// printer; 1 when the data file cannot be loaded or the job failed or was
// cancelled; 2 for bad options.
int RunPrintCommand(std::span<char* const> arguments);
