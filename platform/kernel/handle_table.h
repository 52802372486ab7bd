#pragma once
// The table behind a kind of handle: slot i holds the record of handle i + 1.
// At most 65535 records live at once; add gives no handle beyond that. Which
// free slot a new record takes is the caller's rule, named where the table
// is declared, since handles the program sees follow from it.
//
// In debug builds every slot counts the records it has held: find, take and
// remove with a handle from an earlier record of the slot stop the program
// with a message naming the handle, instead of quietly reaching the record
// that took its place.

#include "platform/kernel/handle.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

enum class SlotReuse {
    LastFreedFirst,   // a stack of freed slots: the cheapest, for objects made by the million
    LowestFreeFirst,  // handles stay small and are predictable after frees
};

namespace handle_table_detail {
// Prints what went wrong and aborts: a stale handle is a fault of the program.
[[noreturn]] void StaleHandle(const char* table, uint16_t value, uint16_t generation, uint16_t slotGeneration);
}  // namespace handle_table_detail

template <class Kind, class Record, SlotReuse reuse>
class HandleTable {
public:
    using HandleType = Handle<Kind>;
    static constexpr std::size_t kMaxHandles = std::numeric_limits<uint16_t>::max();

    // name: how a stale-handle failure names the table.
    explicit HandleTable(const char* name) : name_(name) {}

    // Makes the record in a free slot; no handle when every handle is in use.
    template <class... Args>
    HandleType add(Args&&... args)
    {
        std::size_t slot = 0;
        if (!freeSlots_.empty()) {
            slot = takeFreeSlot();
        } else if (slots_.size() < kMaxHandles) {
            slot = slots_.size();
            slots_.emplace_back();
        } else {
            return HandleType{};
        }
        slots_[slot].record.emplace(std::forward<Args>(args)...);
        slots_[slot].live = true;
        ++liveCount_;
        return HandleType(static_cast<uint16_t>(slot + 1), slots_[slot].generation);
    }

    // The handle's record, or nullptr when the handle names none.
    Record* find(HandleType handle)
    {
        if (handle.value == 0 || handle.value > slots_.size()) return nullptr;
        Slot& slot = slots_[handle.value - 1u];
        if (!slot.live) return nullptr;
        checkGeneration(handle, slot);
        return &*slot.record;
    }
    const Record* find(HandleType handle) const { return const_cast<HandleTable*>(this)->find(handle); }

    // Moves the record out and frees its slot; nothing when the handle names none.
    std::optional<Record> take(HandleType handle)
    {
        Record* record = find(handle);
        if (!record) return std::nullopt;
        std::optional<Record> taken(std::move(*record));
        release(static_cast<std::size_t>(handle.value - 1u));
        return taken;
    }
    // False when the handle names no record.
    bool remove(HandleType handle)
    {
        if (!find(handle)) return false;
        release(static_cast<std::size_t>(handle.value - 1u));
        return true;
    }
    // remove for a handle find has just found (a hot path looks only once).
    void removeFound(HandleType handle) { release(static_cast<std::size_t>(handle.value - 1u)); }

    // Calls visit(handle, record) for every live record, lowest handle first.
    // visit must not add or remove records.
    template <class Visit>
    void forEach(Visit&& visit)
    {
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].live) visit(HandleType(static_cast<uint16_t>(i + 1), slots_[i].generation), *slots_[i].record);
    }

    std::size_t liveCount() const { return liveCount_; }

    // Every record gone, handles start again at 1. The records are destroyed
    // once the table is empty: a destructor that looks a handle up finds none.
    void reset()
    {
        std::vector<Slot> gone;
        gone.swap(slots_);
        freeSlots_.clear();
        liveCount_ = 0;
    }

private:
    struct Slot {
        std::optional<Record> record;
        uint16_t generation = 1;
        bool live = false;  // cleared before the record is destroyed
    };

    std::size_t takeFreeSlot()
    {
        if constexpr (reuse == SlotReuse::LowestFreeFirst)
            std::pop_heap(freeSlots_.begin(), freeSlots_.end(), std::greater<>{});
        const std::size_t slot = freeSlots_.back();
        freeSlots_.pop_back();
        return slot;
    }

    // The slot is free before its record is destroyed: a destructor that
    // looks its own handle up finds nothing rather than a record half torn
    // down.
    void release(std::size_t index)
    {
        Slot& slot = slots_[index];
        slot.live = false;
        slot.record.reset();
        slot.generation = static_cast<uint16_t>(slot.generation == kMaxHandles ? 1 : slot.generation + 1);
        freeSlots_.push_back(static_cast<uint16_t>(index));
        if constexpr (reuse == SlotReuse::LowestFreeFirst)
            std::push_heap(freeSlots_.begin(), freeSlots_.end(), std::greater<>{});
        --liveCount_;
    }

    void checkGeneration([[maybe_unused]] HandleType handle, [[maybe_unused]] const Slot& slot) const
    {
#ifdef VANTREL_HANDLE_GENERATIONS
        if (handle.generation != 0 && handle.generation != slot.generation)
            handle_table_detail::StaleHandle(name_, handle.value, handle.generation, slot.generation);
#endif
    }

    const char* name_;
    std::vector<Slot> slots_;
    std::vector<uint16_t> freeSlots_;  // a stack, or a min-heap for LowestFreeFirst
    std::size_t liveCount_ = 0;
};
