#include "platform/user/window_records.h"

#include <vector>

namespace user {
namespace {

// Slot i holds handle i + 1; freed records are reused lowest first.
std::vector<std::unique_ptr<WindowRecord>>& Slots()
{
    static std::vector<std::unique_ptr<WindowRecord>> records;
    return records;
}

}  // namespace

WindowRecord* FindWindowRecord(HWND window)
{
    auto& records = Slots();
    if (window.value == 0 || window.value > records.size()) return nullptr;
    return records[window.value - 1].get();
}

WindowRecord& AddWindowRecord()
{
    auto& records = Slots();
    size_t index = 0;
    while (index < records.size() && records[index]) ++index;
    if (index == records.size()) records.emplace_back();
    records[index] = std::make_unique<WindowRecord>();
    records[index]->handle = HWND(static_cast<uint16_t>(index + 1));
    return *records[index];
}

void RemoveWindowRecord(HWND window)
{
    auto& records = Slots();
    if (window.value == 0 || window.value > records.size()) return;
    records[window.value - 1].reset();
}

std::span<std::unique_ptr<WindowRecord>> WindowRecordSlots() { return Slots(); }

QRect ClientArea(const WindowRecord& record)
{
    if (!record.frame) return {};
    return QRect(QPoint(0, 0), record.frame->client()->size());
}

}  // namespace user
