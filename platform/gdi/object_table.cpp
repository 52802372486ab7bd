/*
 * Keeps GDI objects in a vector of slots, with a stack of freed indexes that is used up before the
 * vector grows. Growth can move the slots, so a pointer from find() must not be kept across a call
 * that adds an object.
 */
#include "platform/gdi/object_table.h"

#include <limits>

#include <QImage>

#include "platform/gdi/stock_objects.h"

namespace gdi {

namespace {
// Handle 0 means no object, so 65535 slots use up the 16-bit range: slot 65534 has handle 65535.
constexpr std::size_t kMaxHandles = std::numeric_limits<uint16_t>::max();
}

HGDIOBJ ObjectTable::addStock(GdiObject object)
{
    const int slot = takeSlot(true);
    if (slot < 0) return HGDIOBJ{};
    slots_[static_cast<std::size_t>(slot)].object.emplace(std::move(object));
    return HGDIOBJ(static_cast<uint16_t>(slot + 1));
}

int ObjectTable::takeSlot(bool stock)
{
    std::size_t slot = 0;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else if (slots_.size() < kMaxHandles) {
        slot = slots_.size();
        slots_.emplace_back();
    } else {
        return -1;
    }
    slots_[slot].stock = stock;
    if (!stock) ++liveCount_;
    return static_cast<int>(slot);
}

GdiObject* ObjectTable::find(HGDIOBJ handle)
{
    if (!handle || handle.value > slots_.size()) return nullptr;
    auto& slot = slots_[handle.value - 1u];
    return slot.object ? &*slot.object : nullptr;
}

bool ObjectTable::isStock(HGDIOBJ handle) const
{
    return handle && handle.value <= slots_.size() && slots_[handle.value - 1u].stock;
}

bool ObjectTable::remove(HGDIOBJ handle)
{
    // A slot already emptied fails here, so its index cannot enter the free list twice and be
    // handed to two objects.
    if (!find(handle)) return false;
    auto& slot = slots_[handle.value - 1u];
    if (slot.stock) return true;
    slot.object.reset();
    freeSlots_.push_back(static_cast<uint16_t>(handle.value - 1u));
    --liveCount_;
    return true;
}

ObjectTable& Objects()
{
    static ObjectTable table = [] {
        ObjectTable made;
        AddStockObjects(made);
        return made;
    }();
    return table;
}

}  // namespace gdi
