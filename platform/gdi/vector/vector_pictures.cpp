/*
 * Creates device contexts that turn drawing into SVG or PDF, and ends them. Each creator checks
 * the size, puts a picture device over the sink and registers it under its format's kind, which
 * closing later relies on. The file creators share one template that opens the file and hands its
 * ownership to the device. Closing finishes the device, passes on any write error and deletes the
 * context; metafile playback takes the same route from creation to closing.
 */
#include "platform/gdi/vector_pictures.h"

#include <cerrno>
#include <cstdint>
#include <memory>

#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/objects/device_context.h"
#include "platform/gdi/pdf/pdf_page.h"
#include "platform/gdi/svg/svg_markup.h"
#include "platform/gdi/vector/picture_device.h"

namespace {

constexpr double kPointsPerUnit = 0.75;  // 72 points to the inch, 96 units

bool ValidSize(int16_t width, int16_t height) { return width > 0 && height > 0; }

std::unique_ptr<gdi::vector::PictureDevice> SvgPicture(gdi::ByteSink& sink, std::unique_ptr<gdi::ByteSink> owned,
                                                       int16_t width, int16_t height)
{
    return std::make_unique<gdi::vector::PictureDevice>(
        sink, std::move(owned), std::make_unique<gdi::svg::SvgMarkup>(sink, width, height), width, height);
}

gdi::pdf::PageSize PictureSize(int16_t width, int16_t height)
{
    // A picture of 200 x 100 units gets a page of 150 x 75 points.
    return gdi::pdf::PageSize{width, height, 96, width * kPointsPerUnit, height * kPointsPerUnit};
}

// A new file at the path, and the picture device made on it; no context,
// and error saying why, when either cannot be.
template <class Make>
HDC CreatePictureFileDC(gdi::DeviceKind kind, const char* path, int16_t width, int16_t height,
                        std::error_code& error, Make make)
{
    error.clear();
    // Checked before the file is opened, so a refused size leaves an existing file at the path
    // untouched.
    if (!path || !ValidSize(width, height)) {
        error = std::error_code(EINVAL, std::system_category());
        return HDC{};
    }
    auto file = std::make_unique<gdi::FileSink>(path);
    if (!file->opened()) {
        error = file->error();
        return HDC{};
    }
    // Bound before the move: the file object stays where it is when its ownership passes to the
    // device, so the reference remains good.
    gdi::ByteSink& sink = *file;
    return gdi::AddDeviceContext(kind, make(sink, std::move(file)));
}

}  // namespace

HDC CreateSvgDC(gdi::ByteSink& sink, int16_t width, int16_t height)
{
    if (!ValidSize(width, height)) return HDC{};
    return gdi::AddDeviceContext(gdi::DeviceKind::Svg, SvgPicture(sink, nullptr, width, height));
}

HDC CreatePdfDC(gdi::ByteSink& sink, int16_t width, int16_t height, std::string_view title)
{
    if (!ValidSize(width, height)) return HDC{};
    return gdi::AddDeviceContext(gdi::DeviceKind::Pdf,
                                 gdi::pdf::MakePdfPage(sink, nullptr, PictureSize(width, height), title));
}

HDC CreateSvgFileDC(const char* path, int16_t width, int16_t height, std::error_code& error)
{
    return CreatePictureFileDC(gdi::DeviceKind::Svg, path, width, height, error,
                               [&](gdi::ByteSink& sink, std::unique_ptr<gdi::ByteSink> file) {
                                   return SvgPicture(sink, std::move(file), width, height);
                               });
}

HDC CreateSvgFileDC(const char* path, int16_t width, int16_t height)
{
    std::error_code ignored;
    return CreateSvgFileDC(path, width, height, ignored);
}

HDC CreatePdfFileDC(const char* path, int16_t width, int16_t height, std::string_view title, std::error_code& error)
{
    // Computed before the size is checked, but used only once the template has accepted it.
    const gdi::pdf::PageSize size = PictureSize(width, height);
    return CreatePictureFileDC(gdi::DeviceKind::Pdf, path, width, height, error,
                               [&](gdi::ByteSink& sink, std::unique_ptr<gdi::ByteSink> file) {
                                   return gdi::pdf::MakePdfPage(sink, std::move(file), size, title);
                               });
}

HDC CreatePdfFileDC(const char* path, int16_t width, int16_t height, std::string_view title)
{
    std::error_code ignored;
    return CreatePdfFileDC(path, width, height, title, ignored);
}

bool ClosePictureDC(HDC dc, std::error_code& error)
{
    error.clear();
    gdi::DeviceContext* context = gdi::DeviceContexts().find(dc);
    // The kind must be tested before the cast below, which is unchecked: both kinds have to be
    // registered with a PictureDevice.
    if (!context || (context->kind() != gdi::DeviceKind::Svg && context->kind() != gdi::DeviceKind::Pdf)) {
        error = std::error_code(EBADF, std::system_category());
        return false;
    }
    auto& device = static_cast<gdi::vector::PictureDevice&>(context->device());
    const bool written = device.finish();
    // A sink may report failure without a reason; EIO then stands in, so a false result never
    // comes with an empty error. The device is asked before DeleteDC, since it belongs to the
    // context.
    if (!written) error = device.error() ? device.error() : std::error_code(EIO, std::system_category());
    DeleteDC(dc);
    return written;
}

bool ClosePictureDC(HDC dc)
{
    std::error_code ignored;
    return ClosePictureDC(dc, ignored);
}

bool WriteMetaFileSvg(HMETAFILE metafile, gdi::ByteSink& sink, POINT fallbackSize)
{
    const std::optional<POINT> extent = GetMetaFileWindowExt(metafile);
    // Both sides must be positive or the fallback replaces both: an extent of 0 x 300 does not
    // keep its 300.
    const POINT size = extent && extent->x > 0 && extent->y > 0 ? *extent : fallbackSize;
    const HDC dc = CreateSvgDC(sink, size.x, size.y);
    if (!dc) return false;
    const bool played = PlayMetaFile(dc, metafile);
    // Closing comes first in the condition, so the picture is ended and the context deleted even
    // when playback failed; that failure still makes the result false.
    return ClosePictureDC(dc) && played;
}
