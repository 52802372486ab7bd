#pragma once

#include "cli/export_options.h"

#include <span>
#include <string>
#include <system_error>

// `vantrel --export OUT [options] FILE`: draws FILE as the main window would
// at the given client size and writes the picture to OUT (.png, .wmf, .svg,
// .pdf, or the --format given); OUT "-" is standard output and FILE "-"
// standard input. Returns the exit status: 0; 1 when the data file cannot
// be loaded or the picture cannot be written; 2 for bad options.
int RunExportCommand(std::span<char* const> arguments);
