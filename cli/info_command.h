#pragma once

#include <string>

// `vantrel --info FILE`: loads FILE ("-": standard input) as the program
// does (new columns of the Bar kind) and prints what the loader made of it:
// rows, columns, ragged, the value range and each column's smallest and
// largest value and sum, every number in the shortest text that reads back
// to the same float (or double, for the sums); "no values" in place of the
// figures when no row was stored.
// Returns the exit status: 0, or 1 when the file cannot be loaded (one line
// on stderr says why).
// quiet: no warnings about the file on stderr.
int RunInfoCommand(const std::string& fileName, bool quiet = false);
