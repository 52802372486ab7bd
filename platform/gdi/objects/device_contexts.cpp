// CreateCompatibleDC, CreateCompatibleBitmap, DeleteDC.

#include "platform/gdi/objects/device_context.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_diagnostics.h"
#include "platform/gdi/objects/object_table.h"
#include "platform/gdi/raster/pixel_buffer.h"
#include "platform/gdi/raster/raster_device.h"
#include "platform/gdi/objects/stock_objects.h"

// The argument is not used: each new context gets a raster device over the placeholder bitmap's
// pixels, so it has a target before the program selects a bitmap.
HDC CreateCompatibleDC(HDC)
{
    const auto* placeholder = gdi::Objects().findAs<gdi::BitmapObject>(gdi::PlaceholderBitmap());
    return gdi::AddDeviceContext(gdi::DeviceKind::Memory,
                                 std::make_unique<gdi::RasterDevice>(placeholder->pixels));
}

HBITMAP CreateCompatibleBitmap(HDC, int16_t width, int16_t height)
{
    // The product is taken in 64 bits before it is compared: 32767 by 32767 is 1073676289 pixels.
    if (width <= 0 || height <= 0 || int64_t{width} * height > gdi::kMaxBitmapPixels) return HBITMAP{};
    std::shared_ptr<gdi::PixelBuffer> pixels = gdi::PixelBuffer::Make(width, height);
    if (!pixels) return HBITMAP{};
    pixels->fill(0xFF000000u);
    return HBITMAP(gdi::Objects().add(gdi::BitmapObject{std::move(pixels)}));
}

bool DeleteDC(HDC dc)
{
    // The removed context is a temporary that dies at the end of this statement, and its device
    // with it. An unknown handle gives false.
    return gdi::DeviceContexts().remove(dc) != nullptr;
}

std::size_t GdiLiveObjectCount()
{
    return gdi::Objects().liveCount();
}

std::size_t GdiLiveDeviceContextCount()
{
    return gdi::DeviceContexts().liveCount();
}
