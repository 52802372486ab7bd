#pragma once
// Menus: a menu bar of popups, each a list of items (strings, separators,
// nested popups). In an item's text "\b" (character 8) right-aligns the rest
// and "&" marks the mnemonic. Choosing an item posts WM_COMMAND with its
// command to the window whose menu bar holds it.

#include "platform/user/user_types.h"

#include <string>

// The menu of that name in the program's resources; 0 when there is none.
HMENU LoadMenu(HINSTANCE instance, const char* name);
bool DestroyMenu(HMENU menu);

HMENU GetMenu(HWND window);
// The popup at that position; 0 when the item there is not a popup.
HMENU GetSubMenu(HMENU menu, int16_t position);

// flags: MF_STRING or MF_SEPARATOR (or MF_POPUP with the popup's handle as
// id), optionally MF_CHECKED and MF_GRAYED.
bool AppendMenu(HMENU menu, uint16_t flags, uint16_t id, const char* text);
// Removes the item (MF_BYPOSITION or MF_BYCOMMAND); a popup goes with it.
// False when there is no such item.
bool DeleteMenu(HMENU menu, uint16_t item, uint16_t flags);

// By command the item is looked for in nested popups too. Both return the
// item's previous state (MF_CHECKED or MF_UNCHECKED; MF_ENABLED, MF_GRAYED or
// MF_DISABLED), or -1 when there is no such item.
int CheckMenuItem(HMENU menu, uint16_t item, uint16_t flags);
int EnableMenuItem(HMENU menu, uint16_t item, uint16_t flags);
// The desktop menu bar follows every change at once; kept for the program.
void DrawMenuBar(HWND window);

// Reading a menu back, as the program and its tests see it.
int GetMenuItemCount(HMENU menu);                // -1 for no menu
int GetMenuItemID(HMENU menu, int16_t position);  // -1 for a popup or no item; 0 for a separator
// The item's text as given (with "\b" and "&"); empty for no item.
std::string GetMenuString(HMENU menu, uint16_t item, uint16_t flags);
// MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_SEPARATOR, MF_POPUP as they apply;
// -1 when there is no such item.
int GetMenuState(HMENU menu, uint16_t item, uint16_t flags);
