#include "platform/gdi/picture_files.h"

#include "platform/gdi/png_encoder.h"
#include "platform/gdi/qt_bridge.h"
#include "platform/kernel/atomic_file.h"

#include <cerrno>
#include <string>
#include <string_view>

bool SaveBitmapPng(HBITMAP bitmap, const std::filesystem::path& path)
{
    // Bitmaps hold RGB32 pixels; constBits() reads them without a copy.
    QImage image = GetBitmapImage(bitmap);
    if (!image.isNull() && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    const std::string bytes = image.isNull()
        ? std::string()
        : gdi::png::EncodePng(gdi::png::PixelRows{reinterpret_cast<const uint32_t*>(image.constBits()),
                                                  image.width(), image.height(),
                                                  static_cast<std::size_t>(image.bytesPerLine()) / 4});
    if (bytes.empty()) {
        errno = EINVAL;
        return false;
    }
    return ReplaceFileAtomically(path, bytes);
}
