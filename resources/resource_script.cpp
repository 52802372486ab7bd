#include "resources/menus.h"

const ResourceScript& ProgramResources()
{
    static const ResourceScript script{ProgramMenus, ProgramAccelerators, ProgramDialogs};
    return script;
}
