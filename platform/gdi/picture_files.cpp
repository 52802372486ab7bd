/*
 * Encodes the pixels behind a bitmap handle as PNG bytes and replaces a file with them, an empty
 * string between the two steps meaning that there is no picture.
 */
#include "platform/gdi/picture_files.h"

#include "platform/gdi/png/png_encoder.h"
#include "platform/gdi/objects/object_table.h"
#include "platform/gdi/raster/pixel_buffer.h"
#include "platform/kernel/atomic_file.h"

#include <cerrno>
#include <string>
#include <system_error>

std::string BitmapPngBytes(HBITMAP bitmap)
{
    const auto* object = gdi::Objects().findAs<gdi::BitmapObject>(bitmap);
    if (!object) return {};
    const gdi::PixelBuffer& pixels = *object->pixels;
    return gdi::png::EncodePng(
        gdi::png::PixelRows{pixels.constBits(), pixels.width(), pixels.height(), pixels.wordsPerLine()});
}

bool SaveBitmapPng(HBITMAP bitmap, const std::filesystem::path& path, std::error_code& error)
{
    const std::string bytes = BitmapPngBytes(bitmap);
    // No bytes means a handle that names no bitmap or a picture EncodePng turned down. The path is
    // then left untouched.
    error = bytes.empty() ? std::error_code(EINVAL, std::system_category()) : ReplaceFileAtomically(path, bytes);
    return !error;
}

bool SaveBitmapPng(HBITMAP bitmap, const std::filesystem::path& path)
{
    std::error_code ignored;
    return SaveBitmapPng(bitmap, path, ignored);
}
