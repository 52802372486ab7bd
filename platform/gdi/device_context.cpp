#include "platform/gdi/device_context.h"

#include <limits>

#include <QImage>

#include "platform/gdi/object_table.h"
#include "platform/gdi/stock_objects.h"

namespace gdi {

DeviceContext::DeviceContext(DeviceKind kind, std::unique_ptr<Device> device)
    : kind_(kind), device_(std::move(device))
{
    selected_.pen = DefaultPen();
    selected_.penDescription = Objects().findAs<PenObject>(selected_.pen)->description;
    selected_.brush = DefaultBrush();
    selected_.brushDescription = Objects().findAs<BrushObject>(selected_.brush)->description;
    // The device starts with the same state without being told: a recording
    // must not hold selections the program never made.
}

HPEN DeviceContext::selectPen(HPEN handle, const LOGPEN& description)
{
    const HPEN previous = selected_.pen;
    selected_.pen = handle;
    selected_.penDescription = description;
    device_->penSelected(handle, description);
    return previous;
}

HBRUSH DeviceContext::selectBrush(HBRUSH handle, const LOGBRUSH& description)
{
    const HBRUSH previous = selected_.brush;
    selected_.brush = handle;
    selected_.brushDescription = description;
    device_->brushSelected(handle, description);
    return previous;
}

std::optional<HBITMAP> DeviceContext::selectBitmap(HBITMAP handle, std::shared_ptr<QImage> pixels)
{
    if (!device_->bitmapSelected(std::move(pixels))) return std::nullopt;
    const HBITMAP previous = bitmap_ ? bitmap_ : PlaceholderBitmap();
    bitmap_ = handle;
    return previous;
}

void DeviceContext::selectClip(HRGN handle, const std::optional<RECT>& box)
{
    selected_.clipRegion = handle;
    selected_.clip = box;
    device_->clipSelected(handle, box);
}

void DeviceContext::restore(const SelectedObjects& saved)
{
    selectPen(saved.pen, saved.penDescription);
    selectBrush(saved.brush, saved.brushDescription);
    selectClip(saved.clipRegion, saved.clip);
}

HDC DeviceContextTable::add(std::unique_ptr<DeviceContext> context)
{
    uint16_t slot = 0;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else if (slots_.size() < std::numeric_limits<uint16_t>::max()) {
        slot = static_cast<uint16_t>(slots_.size());
        slots_.emplace_back();
    } else {
        return HDC{};
    }
    slots_[slot] = std::move(context);
    ++liveCount_;
    return HDC(static_cast<uint16_t>(slot + 1));
}

DeviceContext* DeviceContextTable::find(HDC handle)
{
    if (!handle || handle.value > slots_.size()) return nullptr;
    return slots_[handle.value - 1u].get();
}

std::unique_ptr<DeviceContext> DeviceContextTable::remove(HDC handle)
{
    if (!find(handle)) return nullptr;
    --liveCount_;
    freeSlots_.push_back(static_cast<uint16_t>(handle.value - 1u));
    return std::move(slots_[handle.value - 1u]);
}

DeviceContextTable& DeviceContexts()
{
    static DeviceContextTable table;
    return table;
}

HDC AddDeviceContext(DeviceKind kind, std::unique_ptr<Device> device)
{
    return DeviceContexts().add(std::make_unique<DeviceContext>(kind, std::move(device)));
}

}  // namespace gdi
