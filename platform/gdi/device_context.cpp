/*
 * Keeps the pen, brush, clip and bitmap that are current in a device context and tells its device
 * of each selection. Selecting a pen, brush or bitmap hands back the handle it replaced, and
 * restore feeds a saved set through the same calls, so the device stays in step. One process-wide
 * table owns the contexts and gives out their handles.
 */
#include "platform/gdi/device_context.h"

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
    // The device is asked first, so a refusal leaves bitmap_ untouched. An empty optional means
    // refused; the first accepted bitmap returns the placeholder handle, since bitmap_ is still
    // null then.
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
    // The selected bitmap is not part of this and stays as it is.
    selectPen(saved.pen, saved.penDescription);
    selectBrush(saved.brush, saved.brushDescription);
    selectClip(saved.clipRegion, saved.clip);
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
