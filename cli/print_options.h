#pragma once
// The options of --print: read by the Qt-linked program that prints, listed
// by --help in either program.

#include "cli/command_options.h"

#include <cstdint>
#include <span>

struct PrintOptions {
    int16_t scalePercent = 95;
    int16_t centered = 1;
    bool quiet = false;  // no warnings on stderr
};

// The options of --print, as --help lists them.
std::span<const CommandOption<PrintOptions>> PrintOptionTable();
