#include "render/fill_rect_color.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/raster/direct_pixels.h"
#include "platform/gdi/raster/pixel_plane.h"
#include "render/draw_context.h"
#include "render/fast_drawing.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

FillCorners Ordered(FillCorners corners)
{
    if (corners.left > corners.right)
        std::swap(corners.left, corners.right);
    if (corners.top > corners.bottom)
        std::swap(corners.top, corners.bottom);
    return corners;
}

// The Rectangle call that fills the ordered corners: it leaves out the right
// and bottom edge, so one more takes them in.
RECT RectangleOf(FillCorners ordered)
{
    return RECT{ordered.left, ordered.top, static_cast<int16_t>(ordered.right + 1),
                static_cast<int16_t>(ordered.bottom + 1)};
}

// The pixels that Rectangle(box) with no pen sets on a raster device.
gdi::raster::Box FilledPixels(const RECT& box, const gdi::raster::Box& visible)
{
    const gdi::raster::Box ordered = gdi::raster::OrderedBox(box.left, box.top, box.right, box.bottom);
    if (ordered.empty())
        return {};
    return gdi::raster::Box{std::max(ordered.left, visible.left), std::max(ordered.top, visible.top),
                            std::min(ordered.right, visible.right), std::min(ordered.bottom, visible.bottom)};
}

void FillPart(const gdi::DirectPixels& pixels, const gdi::raster::Box& part, uint32_t pixel)
{
    if (!part.empty())
        gdi::raster::PixelPlane(pixels.at(0, 0), pixels.wordsPerLine()).fill(part, pixel);
}

// The pixels of `outer` outside `inner`: above, below, then left and right
// of it.
void FillOutside(const gdi::DirectPixels& pixels, const gdi::raster::Box& outer, const gdi::raster::Box& inner,
                 uint32_t pixel)
{
    if (outer.empty())
        return;
    if (inner.empty()) {
        FillPart(pixels, outer, pixel);
        return;
    }
    const int middleTop = std::clamp(inner.top, outer.top, outer.bottom);
    const int middleBottom = std::clamp(inner.bottom, middleTop, outer.bottom);
    FillPart(pixels, {outer.left, outer.top, outer.right, middleTop}, pixel);
    FillPart(pixels, {outer.left, middleBottom, outer.right, outer.bottom}, pixel);
    FillPart(pixels, {outer.left, middleTop, std::min(outer.right, inner.left), middleBottom}, pixel);
    FillPart(pixels, {std::max(outer.left, inner.right), middleTop, outer.right, middleBottom}, pixel);
}

// Makes and selects a solid brush of the colour and no pen, calls fill with
// them, and leaves the context as it was.
template <class Fill>
void WithSolidBrush(COLORREF color, Fill&& fill)
{
    LOGBRUSH solid{BS_SOLID, color, 0};
    HBRUSH brush = CreateBrushIndirect(solid);
    if (!brush)
        return;
    HDC hdc = DrawContext.hdc;
    HBRUSH previousBrush = SelectObject(hdc, brush);
    HGDIOBJ previousPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    fill(hdc);
    if (!DrawContext.recordingMetafile) {
        SelectObject(hdc, previousBrush);
        SelectObject(hdc, previousPen);
    }
    DeleteObject(brush);
}

}  // namespace

void FillRectColor(int16_t left, int16_t top, int16_t right, int16_t bottom, COLORREF color)
{
    const RECT box = RectangleOf(Ordered({left, top, right, bottom}));
    WithSolidBrush(color, [&](HDC hdc) { Rectangle(hdc, box.left, box.top, box.right, box.bottom); });
}

void FillRectColorAround(FillCorners outer, FillCorners inner, COLORREF color)
{
    const RECT outerBox = RectangleOf(Ordered(outer));
    WithSolidBrush(color, [&](HDC hdc) {
        const std::optional<gdi::DirectPixels> pixels =
            FastDrawing.enabled ? gdi::DirectPixelsOf(hdc) : std::nullopt;
        if (!pixels) {
            Rectangle(hdc, outerBox.left, outerBox.top, outerBox.right, outerBox.bottom);
            return;
        }
        const gdi::raster::Box& visible = pixels->visible();
        FillOutside(*pixels, FilledPixels(outerBox, visible), FilledPixels(RectangleOf(Ordered(inner)), visible),
                    gdi::PixelOf(color));
    });
}
