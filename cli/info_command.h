#pragma once

#include <string>

// `vantrel --info FILE`: loads FILE ("-": standard input) as the program
// does (new columns of the Bar kind) and prints what the loader made of it.
// Returns the exit status: 0, or 1 when the file cannot be loaded (one line
// on stderr says why).
int RunInfoCommand(const std::string& fileName);
