#include "platform/gdi/picture_files.h"

#include "platform/gdi/png/png_encoder.h"
#include "platform/gdi/qt_bridge.h"
#include "platform/kernel/atomic_file.h"

#include <cerrno>
#include <string>
#include <system_error>

std::string BitmapPngBytes(HBITMAP bitmap)
{
    // Bitmaps hold RGB32 pixels; constBits() reads them without a copy.
    QImage image = GetBitmapImage(bitmap);
    if (image.isNull()) return {};
    if (image.format() != QImage::Format_RGB32) image = image.convertToFormat(QImage::Format_RGB32);
    return gdi::png::EncodePng(gdi::png::PixelRows{reinterpret_cast<const uint32_t*>(image.constBits()),
                                                   image.width(), image.height(),
                                                   static_cast<std::size_t>(image.bytesPerLine()) / 4});
}

bool SaveBitmapPng(HBITMAP bitmap, const std::filesystem::path& path, std::error_code& error)
{
    const std::string bytes = BitmapPngBytes(bitmap);
    error = bytes.empty() ? std::error_code(EINVAL, std::system_category()) : ReplaceFileAtomically(path, bytes);
    return !error;
}

bool SaveBitmapPng(HBITMAP bitmap, const std::filesystem::path& path)
{
    std::error_code ignored;
    return SaveBitmapPng(bitmap, path, ignored);
}
