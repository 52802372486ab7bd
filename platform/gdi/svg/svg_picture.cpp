/*
 * Makes device contexts that draw into an SVG picture, over a caller's sink or a file, and closes
 * them again. A context has to be closed with CloseSvgDC to learn whether the picture was written
 * completely. WriteMetaFileSvg runs the whole cycle for a metafile: create, play, close.
 */
#include "platform/gdi/svg/svg_picture.h"

#include <cerrno>
#include <cstdint>
#include <memory>

#include "platform/gdi/objects/device_context.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/svg/svg_device.h"

namespace {

bool ValidSize(int16_t width, int16_t height) { return width > 0 && height > 0; }

}  // namespace

HDC CreateSvgDC(gdi::ByteSink& sink, int16_t width, int16_t height)
{
    if (!ValidSize(width, height)) return HDC{};
    return gdi::AddDeviceContext(gdi::DeviceKind::Svg, std::make_unique<gdi::svg::SvgDevice>(sink, width, height));
}

HDC CreateSvgFileDC(const char* path, int16_t width, int16_t height, std::error_code& error)
{
    error.clear();
    if (!path || !ValidSize(width, height)) {
        error = std::error_code(EINVAL, std::system_category());
        return HDC{};
    }
    // Opened before any context exists, so a path that cannot be opened yields an error and no
    // handle.
    auto file = std::make_unique<gdi::FileSink>(path);
    if (!file->opened()) {
        error = file->error();
        return HDC{};
    }
    return gdi::AddDeviceContext(gdi::DeviceKind::Svg,
                                 std::make_unique<gdi::svg::SvgDevice>(std::move(file), width, height));
}

HDC CreateSvgFileDC(const char* path, int16_t width, int16_t height)
{
    std::error_code ignored;
    return CreateSvgFileDC(path, width, height, ignored);
}

bool CloseSvgDC(HDC dc, std::error_code& error)
{
    error.clear();
    gdi::DeviceContext* context = gdi::DeviceContexts().find(dc);
    // The kind check is what makes the cast below valid.
    if (!context || context->kind() != gdi::DeviceKind::Svg) {
        error = std::error_code(EBADF, std::system_category());
        return false;
    }
    auto& device = static_cast<gdi::svg::SvgDevice&>(context->device());
    const bool written = device.finish();
    // A borrowed sink gives the device no error code, so its failure is reported as EIO. The error
    // is read before DeleteDC, after which the device is not touched.
    if (!written) error = device.error() ? device.error() : std::error_code(EIO, std::system_category());
    DeleteDC(dc);
    return written;
}

bool CloseSvgDC(HDC dc)
{
    std::error_code ignored;
    return CloseSvgDC(dc, ignored);
}

bool WriteMetaFileSvg(HMETAFILE metafile, gdi::ByteSink& sink, POINT fallbackSize)
{
    const std::optional<POINT> extent = GetMetaFileWindowExt(metafile);
    // The metafile's extent counts only if both sides are positive; 0 x 300 falls back as a whole.
    const POINT size = extent && extent->x > 0 && extent->y > 0 ? *extent : fallbackSize;
    const HDC dc = CreateSvgDC(sink, size.x, size.y);
    if (!dc) return false;
    const bool played = PlayMetaFile(dc, metafile);
    // Closing comes first in the expression so that the context is released even when playing
    // failed.
    return CloseSvgDC(dc) && played;
}
