// The main window's accelerators. Nine are the control characters that Ctrl
// with a letter types; Ctrl+Insert and Ctrl+Shift+P are virtual keys. Ctrl+
// Shift+P types the same character as Ctrl+P: it is told apart by its key
// press, which comes first and, once translated, makes no character. F1 is not here: the main
// window handles it itself when the key is released.

#include "resources/menus.h"

#include "platform/user/user_types.h"

namespace {

constexpr uint16_t Control(char letter) { return static_cast<uint16_t>(letter - 'A' + 1); }

constexpr std::array<AcceleratorEntry, 11> kAccelTable{{
    {FVIRTKEY | FCONTROL | FSHIFT, 'P', 180},
    {0, Control('C'), 240},
    {0, Control('O'), 200},
    {0, Control('P'), 120},
    {0, Control('L'), 130},
    {0, Control('B'), 140},
    {0, Control('Q'), 110},
    {0, Control('G'), 250},
    {0, Control('A'), 2000},
    {0, Control('S'), 160},
    {FVIRTKEY | FCONTROL, VK_INSERT, 220},
}};

}  // namespace

const std::array<AcceleratorTemplate, 1> ProgramAccelerators{{{kAccelTableName, kAccelTable}}};
