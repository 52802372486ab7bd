// CreateCompatibleDC, CreateCompatibleBitmap, DeleteDC, and the device
// contexts and bitmaps the window layer makes over its own images.

#include <QImage>

#include "platform/gdi/objects/device_context.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_diagnostics.h"
#include "platform/gdi/objects/object_table.h"
#include "platform/gdi/qt_bridge.h"
#include "platform/gdi/raster/raster_device.h"
#include "platform/gdi/objects/stock_objects.h"

namespace {

// 16384 x 16384 pixels of 4 bytes: 1 GiB, far above any page or screen.
constexpr int64_t kMaxBitmapPixels = int64_t{16384} * 16384;

}  // namespace

HDC CreateCompatibleDC(HDC)
{
    const auto* placeholder = gdi::Objects().findAs<gdi::BitmapObject>(gdi::PlaceholderBitmap());
    return gdi::AddDeviceContext(gdi::DeviceKind::Memory,
                                 std::make_unique<gdi::RasterDevice>(placeholder->pixels));
}

HBITMAP CreateCompatibleBitmap(HDC, int16_t width, int16_t height)
{
    if (width <= 0 || height <= 0 || int64_t{width} * height > kMaxBitmapPixels) return HBITMAP{};
    auto pixels = std::make_shared<QImage>(width, height, QImage::Format_RGB32);
    if (pixels->isNull()) return HBITMAP{};
    pixels->fill(0xFF000000u);
    return HBITMAP(gdi::Objects().add(gdi::BitmapObject{std::move(pixels)}));
}

bool DeleteDC(HDC dc)
{
    return gdi::DeviceContexts().remove(dc) != nullptr;
}

HDC CreateImageDC(QImage* image)
{
    if (!image || image->isNull()) return HDC{};
    if (image->format() != QImage::Format_RGB32) *image = image->convertToFormat(QImage::Format_RGB32);
    return gdi::AddDeviceContext(gdi::DeviceKind::Image, std::make_unique<gdi::RasterDevice>(image));
}

HDC CreateImageDC(std::shared_ptr<QImage> image)
{
    const HDC dc = CreateImageDC(image.get());
    if (gdi::DeviceContext* context = gdi::DeviceContexts().find(dc)) context->shareTarget(std::move(image));
    return dc;
}

HBITMAP CreateBitmapFromImage(const QImage& image)
{
    if (image.isNull() || int64_t{image.width()} * image.height() > kMaxBitmapPixels) return HBITMAP{};
    auto pixels = std::make_shared<QImage>(image.convertToFormat(QImage::Format_RGB32));
    return HBITMAP(gdi::Objects().add(gdi::BitmapObject{std::move(pixels)}));
}

QImage GetBitmapImage(HBITMAP bitmap)
{
    const auto* object = gdi::Objects().findAs<gdi::BitmapObject>(bitmap);
    return object ? *object->pixels : QImage();
}

std::size_t GdiLiveObjectCount()
{
    return gdi::Objects().liveCount();
}

std::size_t GdiLiveDeviceContextCount()
{
    return gdi::DeviceContexts().liveCount();
}
