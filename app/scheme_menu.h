#pragma once
// The Color Scheme popup: one item per loaded scheme (at most eight), a
// separator and "&Others Schemes...  ^C".

#include "platform/user/user_types.h"

inline constexpr int16_t kSchemeMenuPosition = 4;

// Replaces the popup's placeholder by the scheme items; checks the first.
void BuildSchemeMenu(HMENU menu);
// Checks the item of the scheme (none for a scheme beyond the eighth).
void CheckSchemeItem(HMENU menu, int16_t scheme);
