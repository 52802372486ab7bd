/*
 * Keeps each selected handle beside a copy of what it describes, and tells the device's listener,
 * if it has one, of each pen, brush and clip selection. Drawing calls read the copies and not the
 * object table.
 */
#include "platform/gdi/objects/device_context.h"

#include "platform/gdi/raster/pixel_buffer.h"

#include "platform/gdi/objects/object_table.h"
#include "platform/gdi/objects/stock_objects.h"

namespace gdi {

DeviceContext::DeviceContext(DeviceKind kind, std::unique_ptr<Device> device)
    : kind_(kind), device_(std::move(device)), listener_(device_->selectionListener())
{
    selected_.pen = DefaultPen();
    selected_.paint.pen = Objects().findAs<PenObject>(selected_.pen)->description;
    selected_.brush = DefaultBrush();
    selected_.paint.brush = Objects().findAs<BrushObject>(selected_.brush)->description;
    // A listener starts with the same state without being told: a recording
    // must not hold selections the program never made.
}

HPEN DeviceContext::selectPen(HPEN handle, const LOGPEN& description)
{
    const HPEN previous = selected_.pen;
    selected_.pen = handle;
    selected_.paint.pen = description;
    if (listener_) listener_->penSelected(handle, description);
    return previous;
}

HBRUSH DeviceContext::selectBrush(HBRUSH handle, const LOGBRUSH& description)
{
    const HBRUSH previous = selected_.brush;
    selected_.brush = handle;
    selected_.paint.brush = description;
    if (listener_) listener_->brushSelected(handle, description);
    return previous;
}

std::optional<HBITMAP> DeviceContext::selectBitmap(HBITMAP handle, std::shared_ptr<PixelBuffer> pixels)
{
    // The device is asked first, so a refusal leaves the current bitmap as it was.
    if (!device_->bitmapSelected(std::move(pixels))) return std::nullopt;
    // Until a bitmap is first selected bitmap_ holds no handle, and the placeholder is reported as
    // the previous one, which gives the program a handle to select back.
    const HBITMAP previous = bitmap_ ? bitmap_ : PlaceholderBitmap();
    bitmap_ = handle;
    return previous;
}

void DeviceContext::selectClip(HRGN handle, const std::optional<RECT>& box)
{
    selected_.clipRegion = handle;
    selected_.paint.clip = box;
    if (listener_) listener_->clipSelected(handle, box);
}

// Uses the saved descriptions without looking the handles up, so a pen or brush deleted since the
// save still draws as it did. The bitmap and the current position are not part of the saved state
// and stay as they are.
void DeviceContext::restore(const SelectedObjects& saved)
{
    selectPen(saved.pen, saved.paint.pen);
    selectBrush(saved.brush, saved.paint.brush);
    selectClip(saved.clipRegion, saved.paint.clip);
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
