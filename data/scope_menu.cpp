/*
 * Rebuilds the per-column tail of a menu, deleting by position and appending consecutive command
 * numbers.
 */
#include "data/scope_menu.h"

#include "platform/user/menu.h"

#include <cstdio>

void RemoveColumnItems(HMENU scopeMenu)
{
    // Later items move up after each deletion, so the position stays fixed.
    while (DeleteMenu(scopeMenu, kFirstColumnItemPosition, MF_BYPOSITION)) {
    }
}

void AppendColumnItems(HMENU scopeMenu, int16_t columnCount)
{
    for (int i = 0; i < columnCount && i < kMaxColumnItems; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "Column #%d", i + 1);
        AppendMenu(scopeMenu, MF_STRING, static_cast<uint16_t>(kFirstColumnCommand + i), text);
    }
}
