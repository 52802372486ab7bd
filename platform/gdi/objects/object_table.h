#pragma once
// The table behind every GDI object handle: stock objects sit in the first
// slots and are never removed.

#include <cstddef>
#include <memory>
#include <utility>
#include <variant>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/metafile/metafile_records.h"
#include "platform/kernel/handle_table.h"

namespace gdi {

class PixelBuffer;

struct PenObject {
    LOGPEN description;
};
struct BrushObject {
    LOGBRUSH description;
};
// Corners in order; empty when left == right or top == bottom.
struct RegionObject {
    RECT box;
};
// Shared so that a memory device context can keep drawing into a bitmap the
// program has deleted while it was still selected.
struct BitmapObject {
    std::shared_ptr<PixelBuffer> pixels;
};
struct MetafileObject {
    std::shared_ptr<const wmf::Recording> recording;
};

using GdiObject = std::variant<PenObject, BrushObject, RegionObject, BitmapObject, MetafileObject>;

class ObjectTable {
public:
    // The new handle, or no handle when all 65535 are in use. A template so
    // that the object is made in its slot as the kind it is: a chart makes
    // and deletes pens and brushes by the million.
    template <class Object>
    HGDIOBJ add(Object object)
    {
        return table_.add(std::in_place_type<Object>, std::move(object), false);
    }
    HGDIOBJ addStock(GdiObject object);

    GdiObject* find(HGDIOBJ handle)
    {
        Entry* entry = table_.find(handle);
        return entry ? &entry->object : nullptr;
    }
    template <class Object>
    Object* findAs(HGDIOBJ handle)
    {
        GdiObject* object = find(handle);
        return object ? std::get_if<Object>(object) : nullptr;
    }

    bool isStock(HGDIOBJ handle) const
    {
        const Entry* entry = table_.find(handle);
        return entry && entry->stock;
    }
    // False when the handle names no object; stock objects stay.
    bool remove(HGDIOBJ handle);
    // Objects the program made and has not deleted (stock objects not counted).
    std::size_t liveCount() const { return table_.liveCount() - stockCount_; }

private:
    struct Entry {
        template <class Object>
        Entry(std::in_place_type_t<Object> kind, Object&& made, bool isStock)
            : object(kind, std::move(made)), stock(isStock)
        {
        }
        Entry(GdiObject made, bool isStock) : object(std::move(made)), stock(isStock) {}
        GdiObject object;
        bool stock;
    };
    // Last freed first: the slot freed a moment ago is the cheapest to take
    // again, and the program sees no handle numbers it could depend on.
    HandleTable<GdiObjectKind, Entry, SlotReuse::LastFreedFirst> table_{"GDI object"};
    std::size_t stockCount_ = 0;
};

// The one table of the program, with the stock objects made on first use.
ObjectTable& Objects();

}  // namespace gdi
