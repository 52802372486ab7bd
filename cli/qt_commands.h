#pragma once
// The commands only the Qt-linked program has: the window, --print, PDF.

#include "cli/vantrel_commands.h"

const QtCommands& QtLinkedCommands();
