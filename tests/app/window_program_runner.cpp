// The window program on its own, as `vantrel FILE...` starts it.
#include "app/window_program.h"

int main(int argc, char** argv) { return RunWindowProgram(argc, argv); }
