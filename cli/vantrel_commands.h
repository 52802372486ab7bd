#pragma once
// The vantrel command line: without an option the window program with the
// data files named, else --info, --export, --print, --help or --version.
// Returns the exit status: 0 done, 1 failed, 2 bad arguments.

int RunVantrel(int argc, char** argv);
