#pragma once
// The pixels behind a device context that paints them itself (a memory
// bitmap, or an image the window layer owns), for drawing paths that set
// exactly the pixels their drawing calls would set, without making the
// calls. Recordings, vector devices and printers have none: everything drawn
// there goes through the calls. Pure C++: no Qt.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/raster/span_rasterizer.h"

namespace gdi {

class DirectPixels {
public:
    DirectPixels(uint32_t* origin, std::size_t wordsPerLine, raster::Box visible)
        : origin_(origin), wordsPerLine_(wordsPerLine), visible_(visible)
    {
    }

    // Where drawing may set pixels: the target cut to the selected clip.
    const raster::Box& visible() const { return visible_; }
    // Pixel (x, y) of the visible area.
    uint32_t* at(int x, int y) const
    {
        return origin_ + static_cast<std::size_t>(y) * wordsPerLine_ + static_cast<std::size_t>(x);
    }
    std::size_t wordsPerLine() const { return wordsPerLine_; }

private:
    uint32_t* origin_;
    std::size_t wordsPerLine_;
    raster::Box visible_;
};

// The pixel value the raster device stores for a colour.
constexpr uint32_t PixelOf(COLORREF color)
{
    return 0xFF000000u | (uint32_t{GetRValue(color)} << 16) | (uint32_t{GetGValue(color)} << 8) |
           GetBValue(color);
}

// The pixels of `dc` when its device paints them, else nothing. Taking them
// counts as a write to the target: what the device remembered of its pixels
// is forgotten.
std::optional<DirectPixels> DirectPixelsOf(HDC dc);
// The same, for a caller that sets every visible pixel of `covered` before
// anything reads them: when that is all of the target, what the target held
// need not be kept (a new bitmap's black is then never written).
std::optional<DirectPixels> DirectPixelsToCover(HDC dc, const raster::Box& covered);

}  // namespace gdi
