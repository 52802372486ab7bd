// The Qt-linked program: the window, printing and PDF pictures, and every
// batch command too; the vantrel program starts it with its own arguments.

#include "cli/qt_commands.h"

int main(int argc, char** argv) { return RunVantrel(argc, argv, &QtLinkedCommands()); }
