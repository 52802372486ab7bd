#include "render/fill_rect_color.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/direct_drawing.h"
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

// The box of a Rectangle call, its corners in order.
gdi::raster::Box BoxOf(const RECT& box)
{
    return gdi::raster::OrderedBox(box.left, box.top, box.right, box.bottom);
}

gdi::raster::Box Intersection(const gdi::raster::Box& a, const gdi::raster::Box& b)
{
    return gdi::raster::Box{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                            std::min(a.bottom, b.bottom)};
}

// The pixels that Rectangle(box) with no pen sets on a raster device.
gdi::raster::Box FilledPixels(const RECT& box, const gdi::raster::Box& visible)
{
    const gdi::raster::Box ordered = BoxOf(box);
    return ordered.empty() ? gdi::raster::Box{} : Intersection(ordered, visible);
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
bool WithSolidBrush(COLORREF color, Fill&& fill)
{
    LOGBRUSH solid{BS_SOLID, color, 0};
    HBRUSH brush = CreateBrushIndirect(solid);
    if (!brush)
        return false;
    HDC hdc = DrawContext.hdc;
    HBRUSH previousBrush = SelectObject(hdc, brush);
    HGDIOBJ previousPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    fill(hdc);
    if (!DrawContext.recordingMetafile) {
        SelectObject(hdc, previousBrush);
        SelectObject(hdc, previousPen);
    }
    DeleteObject(brush);
    return true;
}

}  // namespace

bool FillRectColor(int16_t left, int16_t top, int16_t right, int16_t bottom, COLORREF color)
{
    const RECT box = RectangleOf(Ordered({left, top, right, bottom}));
    return WithSolidBrush(color, [&](HDC hdc) { Rectangle(hdc, box.left, box.top, box.right, box.bottom); });
}

void FillRectColorAndInside(FillCorners outer, COLORREF outerColor, FillCorners inner, COLORREF innerColor)
{
    const RECT outerBox = RectangleOf(Ordered(outer));
    const RECT innerBox = RectangleOf(Ordered(inner));
    bool outsideOnly = false;
    WithSolidBrush(outerColor, [&](HDC hdc) {
        // The outer fill and the inner one together set every visible pixel
        // of the outer box.
        const std::optional<gdi::DirectPixels> pixels =
            FastDrawing.enabled ? gdi::DirectPixelsToCover(hdc, BoxOf(outerBox)) : std::nullopt;
        if (!pixels) {
            Rectangle(hdc, outerBox.left, outerBox.top, outerBox.right, outerBox.bottom);
            return;
        }
        const gdi::raster::Box& visible = pixels->visible();
        FillOutside(*pixels, FilledPixels(outerBox, visible), FilledPixels(innerBox, visible),
                    gdi::PixelOf(outerColor));
        outsideOnly = true;
    });
    if (FillRectColor(inner.left, inner.top, inner.right, inner.bottom, innerColor) || !outsideOnly)
        return;
    // No brush for the inside: it keeps the outer colour, as the calls leave it.
    if (const std::optional<gdi::DirectPixels> pixels = gdi::DirectPixelsOf(DrawContext.hdc)) {
        const gdi::raster::Box& visible = pixels->visible();
        FillPart(*pixels, Intersection(FilledPixels(outerBox, visible), FilledPixels(innerBox, visible)),
                 gdi::PixelOf(outerColor));
    }
}
