/*
 * Fills the scheme popup from the loaded table and moves its check mark. Both functions take
 * FirstScheme + i as the command of table entry i, so the numbering must stay the same in each.
 */
#include "app/scheme_menu.h"

#include "app/command_ids.h"
#include "document/color_schemes.h"
#include "platform/user/menu.h"

#include <cstring>
#include <string>

void BuildSchemeMenu(HMENU menu)
{
    const HMENU schemes = GetSubMenu(menu, kSchemeMenuPosition);
    // The placeholder goes before anything is appended; later, position 0 could be a scheme.
    DeleteMenu(schemes, 0, MF_BYPOSITION);
    for (int i = 0; i < schemeCount && i < command::kSchemeItems; ++i) {
        const ColorScheme& scheme = SchemeTable[static_cast<size_t>(i)];
        // The name field is NUL-terminated by the loader; never read past it.
        const std::string name(scheme.name, strnlen(scheme.name, kSchemeNameSize));
        AppendMenu(schemes, MF_STRING, static_cast<uint16_t>(command::FirstScheme + i), name.c_str());
    }
    AppendMenu(schemes, MF_SEPARATOR, command::SchemeSeparator, nullptr);
    AppendMenu(schemes, MF_STRING, command::OtherSchemes, "&Others Schemes...  ^C");
    CheckMenuItem(menu, command::FirstScheme, MF_CHECKED);
}

void CheckSchemeItem(HMENU menu, int16_t scheme)
{
    // Clearing every scheme command first means a negative or too large number leaves none
    // checked.
    for (int i = 0; i < command::kSchemeItems; ++i)
        CheckMenuItem(menu, static_cast<uint16_t>(command::FirstScheme + i), MF_UNCHECKED);
    if (scheme >= 0 && scheme < command::kSchemeItems)
        CheckMenuItem(menu, static_cast<uint16_t>(command::FirstScheme + scheme), MF_CHECKED);
}
