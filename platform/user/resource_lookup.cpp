/*
 * Finds menus, accelerator tables and dialogs by name with a linear search through the program's
 * resource tables, one template serving the three lookups.
 */
#include "platform/user/resource_types.h"

#include <algorithm>
#include <cctype>

namespace {

bool SameName(std::string_view a, std::string_view b)
{
    // Sizes are compared first: std::equal takes no end for b and would read past a shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

template <class Entry>
const Entry* FindByName(std::span<const Entry> entries, std::string_view name)
{
    auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return SameName(e.name, name); });
    // The result points into the table itself, so the caller frees nothing; of duplicate names the
    // first wins.
    return found == entries.end() ? nullptr : &*found;
}

}  // namespace

const MenuTemplate* FindMenuTemplate(std::string_view name) { return FindByName(ProgramResources().menus, name); }

const AcceleratorTemplate* FindAcceleratorTemplate(std::string_view name)
{
    return FindByName(ProgramResources().accelerators, name);
}

const DialogTemplate* FindDialogTemplate(std::string_view name)
{
    return FindByName(ProgramResources().dialogs, name);
}
