#pragma once
// The Qt-linked program, which the batch program hands the window, --print
// and PDF pictures over to. It is found beside the running program (the
// build tree) or where the package installs it, relative to the running
// program's own file, never through PATH: what runs is what was installed
// with it.

#include <filesystem>
#include <string>

// Where the Qt-linked program is for a batch program at `self`; empty when
// it is in neither place.
std::filesystem::path QtProgramFor(const std::filesystem::path& self);

// Runs the Qt-linked program in this process with the same arguments (argv
// as main() had it, argv[0] and all). Returns only when it cannot: 1, with
// the reason on stderr.
int RunQtProgram(char** argv);
