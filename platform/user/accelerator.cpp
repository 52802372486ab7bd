/*
 * Turns key messages into WM_COMMAND through tables held in the program's resources.
 * LoadAccelerators gives a handle for a named template; TranslateAccelerator resolves that handle
 * and acts on the first entry that matches, so the order of entries decides between duplicates.
 */
#include "platform/user/accelerator.h"

#include "platform/user/menu.h"
#include "platform/user/resource_types.h"
#include "platform/user/window.h"

#include <vector>

namespace {

// A table handle is the template's position in the resources, plus one.
const AcceleratorTemplate* Table(HACCEL table)
{
    const auto tables = ProgramResources().accelerators;
    if (table.value == 0 || table.value > tables.size()) return nullptr;
    return &tables[table.value - 1];
}

constexpr uint8_t kModifierFlags = FCONTROL | FSHIFT | FALT;

bool Matches(const AcceleratorEntry& entry, const MSG& message)
{
    // A virtual key needs its modifiers exactly: an entry with FCONTROL alone does not match
    // Ctrl+Shift. A character entry does not compare them.
    if (entry.flags & FVIRTKEY)
        return message.message == WM_KEYDOWN && message.wParam == entry.key &&
               (message.keyModifiers & kModifierFlags) == (entry.flags & kModifierFlags);
    return message.message == WM_CHAR && message.wParam == entry.key;
}

}  // namespace

HACCEL LoadAccelerators(HINSTANCE, const char* name)
{
    const AcceleratorTemplate* found = FindAcceleratorTemplate(name ? name : "");
    if (!found) return HACCEL{};
    return HACCEL(static_cast<uint16_t>(found - ProgramResources().accelerators.data() + 1));
}

bool TranslateAccelerator(HWND window, HACCEL table, MSG* message)
{
    const AcceleratorTemplate* accelerators = Table(table);
    if (!accelerators || !message || !window) return false;
    if (message->hwnd != window) return false;
    for (const AcceleratorEntry& entry : accelerators->entries) {
        if (!Matches(entry, *message)) continue;
        // As with the mouse, a grayed or disabled menu item cannot be chosen.
        const int state = GetMenuState(GetMenu(window), entry.command, MF_BYCOMMAND);
        // -1 has every bit set, so without the first test it would pass for a grayed item and
        // swallow the command.
        if (state != -1 && (state & (MF_GRAYED | MF_DISABLED))) return true;
        SendMessage(window, WM_COMMAND, entry.command, MAKELPARAM(0, 1));
        return true;
    }
    return false;
}
