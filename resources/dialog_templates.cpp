// The dialog templates, positions in dialog units. Each dialog of the program
// adds its template here.

#include "resources/menus.h"

const std::span<const DialogTemplate> ProgramDialogs{};
