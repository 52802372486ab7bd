#pragma once

#include <span>

// `vantrel --print [--scale P] [--no-center] FILE`: prints FILE on the
// default printer as the print command does after its dialog, P being the
// scale as typed into that dialog (default 95). No window is shown: the job's
// messages go to stderr as they are worded for the dialogs, and its progress
// text as one line per band. Ctrl+C cancels the job like the abort dialog's
// Cancel. Needs a Qt application object (the offscreen platform will do).
// Returns the exit status: 0 when the page went to the printer; 1 when the
// data file cannot be loaded or the job showed a message (no printer, failed,
// cancelled); 2 for bad options.
int RunPrintCommand(std::span<char* const> arguments);
