// The device contexts and bitmaps the window layer makes over its own images.

#include "platform/gdi/bridge/image_pixels.h"
#include "platform/gdi/objects/device_context.h"
#include "platform/gdi/objects/object_table.h"
#include "platform/gdi/qt_bridge.h"
#include "platform/gdi/raster/pixel_buffer.h"
#include "platform/gdi/raster/raster_device.h"

// The context draws straight into the caller's image through a reference, so the image must
// outlive the context.
HDC CreateImageDC(QImage* image)
{
    if (!image || image->isNull()) return HDC{};
    // Converts the caller's own image in place, since ImagePixels works on RGB32 pixels only.
    if (image->format() != QImage::Format_RGB32) *image = image->convertToFormat(QImage::Format_RGB32);
    return gdi::AddDeviceContext(gdi::DeviceKind::Image,
                                 std::make_unique<gdi::RasterDevice>(std::make_unique<gdi::ImagePixels>(*image)));
}

HDC CreateImageDC(std::shared_ptr<QImage> image)
{
    const HDC dc = CreateImageDC(image.get());
    // The overload above merely borrows the image, so the shared pointer is handed to the context
    // as well, for the image to last as long as it is drawn into.
    if (gdi::DeviceContext* context = gdi::DeviceContexts().find(dc)) context->shareTarget(std::move(image));
    return dc;
}

HBITMAP CreateBitmapFromImage(const QImage& image)
{
    // Widened before multiplying: 70000 x 70000 is 4,900,000,000, which does not fit in 32 bits.
    if (image.isNull() || int64_t{image.width()} * image.height() > gdi::kMaxBitmapPixels) return HBITMAP{};
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    // The last argument is the line length in 32-bit words, not bytes, so a line of 400 bytes is
    // passed as 100.
    std::shared_ptr<gdi::PixelBuffer> copy =
        gdi::PixelBuffer::Copy(reinterpret_cast<const uint32_t*>(pixels.constBits()), pixels.width(), pixels.height(),
                               static_cast<std::size_t>(pixels.bytesPerLine()) / sizeof(uint32_t));
    if (!copy) return HBITMAP{};
    return HBITMAP(gdi::Objects().add(gdi::BitmapObject{std::move(copy)}));
}

QImage GetBitmapImage(HBITMAP bitmap)
{
    const auto* object = gdi::Objects().findAs<gdi::BitmapObject>(bitmap);
    if (!object) return QImage();
    // A copy of its own: the bitmap may be drawn into after.
    return gdi::ImageOf(*object->pixels).copy();
}
