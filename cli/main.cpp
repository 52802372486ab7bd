// vantrel: the charting program, and its batch commands.

#include "cli/vantrel_commands.h"

int main(int argc, char** argv) { return RunVantrel(argc, argv); }
