#pragma once
// A device context: the drawing state the program selects into (pen, brush,
// bitmap, clip, current position) and the device behind it, which gets the
// pen, brush and clip with each drawing call. Device contexts live in their
// own handle table.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "platform/gdi/device.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/objects/paint_state.h"
#include "platform/kernel/handle_table.h"

namespace gdi {

enum class DeviceKind { Memory, Image, Vector, Svg, Pdf, Recording };

struct SelectedObjects {
    HPEN pen;
    HBRUSH brush;
    HRGN clipRegion;
    // What they describe: the state the device draws with.
    PaintState paint;
};

class DeviceContext {
public:
    DeviceContext(DeviceKind kind, std::unique_ptr<Device> device);

    DeviceKind kind() const { return kind_; }
    Device& device() { return *device_; }

    HPEN selectPen(HPEN handle, const LOGPEN& description);
    HBRUSH selectBrush(HBRUSH handle, const LOGBRUSH& description);
    // Nothing: a device that takes no bitmaps.
    std::optional<HBITMAP> selectBitmap(HBITMAP handle, std::shared_ptr<PixelBuffer> pixels);
    void selectClip(HRGN handle, const std::optional<RECT>& box);

    const SelectedObjects& selected() const { return selected_; }
    // What the device draws with now.
    const PaintState& paint() const { return selected_.paint; }
    // Puts back a state saved from selected(), telling a listening device
    // as if the program had selected each part again.
    void restore(const SelectedObjects& saved);
    // Tells a listening device of a DeleteObject.
    void objectDeleted(HGDIOBJ object)
    {
        if (listener_) listener_->objectDeleted(object);
    }

    POINT position() const { return position_; }
    void setPosition(POINT position) { position_ = position; }

    // Keeps the image an image device draws into alive as long as the
    // context, beside its other owner.
    void shareTarget(std::shared_ptr<const void> image) { sharedTarget_ = std::move(image); }

private:
    DeviceKind kind_;
    std::unique_ptr<Device> device_;
    SelectionListener* listener_;  // the device's, if it listens
    std::shared_ptr<const void> sharedTarget_;
    SelectedObjects selected_;
    HBITMAP bitmap_;
    POINT position_;
};

class DeviceContextTable {
public:
    // No handle when the table is full.
    HDC add(std::unique_ptr<DeviceContext> context) { return table_.add(std::move(context)); }
    DeviceContext* find(HDC handle)
    {
        std::unique_ptr<DeviceContext>* slot = table_.find(handle);
        return slot ? slot->get() : nullptr;
    }
    std::unique_ptr<DeviceContext> remove(HDC handle)
    {
        std::optional<std::unique_ptr<DeviceContext>> taken = table_.take(handle);
        return taken ? std::move(*taken) : nullptr;
    }
    // A template: DeleteObject tells every context, once per object.
    template <class Visit>
    void forEach(Visit&& visit)
    {
        table_.forEach([&visit](HDC, std::unique_ptr<DeviceContext>& context) { visit(*context); });
    }
    std::size_t liveCount() const { return table_.liveCount(); }

private:
    // Last freed first, as the object table: a drawing makes and deletes
    // memory contexts often, and the program keeps no number of one. Each
    // context stays where it is while the table grows: callers keep the
    // pointer find gives across calls that make other contexts.
    HandleTable<DeviceContextHandleKind, std::unique_ptr<DeviceContext>, SlotReuse::LastFreedFirst> table_{
        "device context"};
};

DeviceContextTable& DeviceContexts();

// A new device context over the device, starting with the default pen and
// brush and no clip.
HDC AddDeviceContext(DeviceKind kind, std::unique_ptr<Device> device);

}  // namespace gdi
