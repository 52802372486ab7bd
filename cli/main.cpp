// vantrel: the batch commands, in a program that links no part of Qt (a
// process of it costs little more than a bare one); the window, --print and
// PDF pictures it hands over to the Qt-linked program.

#include "cli/vantrel_commands.h"

int main(int argc, char** argv) { return RunVantrel(argc, argv, nullptr); }
