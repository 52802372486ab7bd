#pragma once
// The table behind every GDI object handle: a handle is its slot number + 1,
// freed slots are reused (last freed first), stock objects sit in the first
// slots and are never removed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/metafile/metafile_records.h"

class QImage;

namespace gdi {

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
    std::shared_ptr<QImage> pixels;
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
        const int slot = takeSlot(false);
        if (slot < 0) return HGDIOBJ{};
        slots_[static_cast<std::size_t>(slot)].object.emplace(std::move(object));
        return HGDIOBJ(static_cast<uint16_t>(slot + 1));
    }
    HGDIOBJ addStock(GdiObject object);
    GdiObject* find(HGDIOBJ handle);

    template <class Object>
    Object* findAs(HGDIOBJ handle)
    {
        GdiObject* object = find(handle);
        return object ? std::get_if<Object>(object) : nullptr;
    }

    bool isStock(HGDIOBJ handle) const;
    // False when the handle names no object; stock objects stay.
    bool remove(HGDIOBJ handle);
    std::size_t liveCount() const { return liveCount_; }

private:
    struct Slot {
        std::optional<GdiObject> object;
        bool stock = false;
    };
    // The slot's index, or -1 when every handle is in use.
    int takeSlot(bool stock);

    std::vector<Slot> slots_;
    std::vector<uint16_t> freeSlots_;
    std::size_t liveCount_ = 0;
};

// The one table of the program, with the stock objects made on first use.
ObjectTable& Objects();

}  // namespace gdi
