#pragma once
// The Scope popup of the main window's menu: "All columns", a separator, and
// behind them one item per column of the document for its first eight
// columns ("Column #1" to "Column #8", commands 4000 to 4007).

#include "platform/user/user_types.h"

inline constexpr int16_t kScopeMenuPosition = 1;
inline constexpr int16_t kFirstColumnItemPosition = 2;
inline constexpr int kMaxColumnItems = 8;
inline constexpr uint16_t kFirstColumnCommand = 4000;

// Removes every item from position 2 on, however many the document had.
void RemoveColumnItems(HMENU scopeMenu);
// Appends the items of the first min(columnCount, 8) columns.
void AppendColumnItems(HMENU scopeMenu, int16_t columnCount);
