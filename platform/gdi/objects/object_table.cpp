/*
 * Counts stock objects as they enter the table, keeps them from being freed, and builds the
 * program's one table on first use.
 */
#include "platform/gdi/objects/object_table.h"

#include "platform/gdi/raster/pixel_buffer.h"

#include "platform/gdi/objects/stock_objects.h"

namespace gdi {

HGDIOBJ ObjectTable::addStock(GdiObject object)
{
    const HGDIOBJ handle = table_.add(std::move(object), true);
    if (handle) ++stockCount_;
    return handle;
}

bool ObjectTable::remove(HGDIOBJ handle)
{
    const Entry* entry = table_.find(handle);
    if (!entry) return false;
    if (entry->stock) return true;
    table_.removeFound(handle);
    return true;
}

ObjectTable& Objects()
{
    // AddStockObjects gets the table as an argument, since calling Objects() from here would
    // re-enter this static's initialisation.
    static ObjectTable table = [] {
        ObjectTable made;
        AddStockObjects(made);
        return made;
    }();
    return table;
}

}  // namespace gdi
