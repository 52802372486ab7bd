/*
 * Joins the menus, accelerators and both sets of dialogs into one resource script, built on the
 * first call and shared by later ones.
 */
#include "resources/menus.h"
#include "resources/print_dialogs.h"

#include <vector>

namespace {

std::vector<DialogTemplate> AllDialogs()
{
    std::vector<DialogTemplate> dialogs(ProgramDialogs.begin(), ProgramDialogs.end());
    dialogs.insert(dialogs.end(), PrintDialogs.begin(), PrintDialogs.end());
    return dialogs;
}

}  // namespace

const ResourceScript& ProgramResources()
{
    // Static like script, so the joined list lasts as long as the script made from it.
    static const std::vector<DialogTemplate> dialogs = AllDialogs();
    static const ResourceScript script{ProgramMenus, ProgramAccelerators, dialogs};
    return script;
}
