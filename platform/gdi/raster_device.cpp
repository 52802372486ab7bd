#include "platform/gdi/raster_device.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include <QImage>

#include "platform/gdi/pixel_plane.h"

namespace gdi {

namespace {

uint32_t PixelOf(COLORREF color)
{
    return 0xFF000000u | (uint32_t{GetRValue(color)} << 16) | (uint32_t{GetGValue(color)} << 8) |
           GetBValue(color);
}

raster::Box Intersect(const raster::Box& a, const raster::Box& b)
{
    return raster::Box{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                       std::min(a.bottom, b.bottom)};
}

raster::PixelPlane PlaneOf(QImage& image)
{
    // bits() first: it may copy an image shared with a copy.
    auto* origin = reinterpret_cast<uint32_t*>(image.bits());
    return raster::PixelPlane(origin, static_cast<std::size_t>(image.bytesPerLine()) / sizeof(uint32_t));
}

}  // namespace

// Writes runs of one colour into the target, cut to the visible area. The
// pixels are fetched once, at the first run (fetching them may copy an image
// shared with a copy, which a shape that draws nothing need not do).
class RasterDevice::PixelSink final : public raster::SpanSink {
public:
    PixelSink(QImage& image, const raster::Box& visible, COLORREF color)
        : image_(image), visible_(visible), pixel_(PixelOf(color))
    {
        firstRow = visible.top;
        lastRow = visible.bottom - 1;
    }

    void span(int y, int x0, int x1) override { rows(y, y + 1, x0, x1); }

    void rows(int y0, int y1, int x0, int x1) override
    {
        const raster::Box box = Intersect(raster::Box{x0, y0, x1, y1}, visible_);
        if (box.empty()) return;
        if (!plane_) plane_ = PlaneOf(image_);
        plane_->fill(box, pixel_);
    }

private:
    QImage& image_;
    raster::Box visible_;
    uint32_t pixel_;
    std::optional<raster::PixelPlane> plane_;
};

RasterDevice::RasterDevice(std::shared_ptr<QImage> bitmap)
    : ownedTarget_(std::move(bitmap)), target_(ownedTarget_.get())
{
}

RasterDevice::RasterDevice(QImage* image) : target_(image) {}

bool RasterDevice::bitmapSelected(std::shared_ptr<QImage> bitmap)
{
    if (!ownedTarget_ || !bitmap) return false;  // an image device keeps its image
    ownedTarget_ = std::move(bitmap);
    target_ = ownedTarget_.get();
    return true;
}

raster::Box RasterDevice::visibleArea(const PaintState& state) const
{
    raster::Box area{0, 0, target_->width(), target_->height()};
    if (state.clip) {
        const RECT& clip = *state.clip;
        area = Intersect(area, raster::Box{clip.left, clip.top, clip.right, clip.bottom});
    }
    return area;
}

void RasterDevice::strokeSegment(const PaintState& state, POINT from, POINT to, PixelSink& sink)
{
    if (state.thinPen()) {
        rasterizer_.thinLine(from, to, sink);
        return;
    }
    rasterizer_.wideLine(from, to, state.penWidth(), sink);
}

void RasterDevice::lineTo(const PaintState& state, POINT from, POINT to)
{
    if (!state.drawsOutline()) return;
    PixelSink sink(*target_, visibleArea(state), state.pen.lopnColor);
    strokeSegment(state, from, to, sink);
}

void RasterDevice::rectangle(const PaintState& state, const RECT& box)
{
    const raster::Box ordered = raster::OrderedBox(box.left, box.top, box.right, box.bottom);
    if (ordered.empty()) return;  // neither filled nor framed
    const bool fills = state.fills();
    const bool outlines = state.drawsOutline();
    const uint32_t brushPixel = PixelOf(state.brush.lbColor);
    if (fills && outlines && PixelOf(state.pen.lopnColor) == brushPixel) {
        // The frame lies inside the box grown by the pen's outer band, and
        // the fill covers the rest of that: one fill in the one colour sets
        // the same pixels. Thin bars, outlined in their own colour, are all
        // of a large bar chart.
        const int outward = raster::PenBand::ForWidth(state.penWidth()).outward;
        fillVisible(state, raster::Box{ordered.left - outward, ordered.top - outward, ordered.right + outward,
                                ordered.bottom + outward},
                    brushPixel);
        return;
    }
    if (fills) fillVisible(state, ordered, brushPixel);
    if (outlines) {
        PixelSink outline(*target_, visibleArea(state), state.pen.lopnColor);
        rasterizer_.frameBox(ordered, state.penWidth(), outline);
    }
}

void RasterDevice::fillVisible(const PaintState& state, const raster::Box& box, uint32_t pixel)
{
    const raster::Box visible = Intersect(box, visibleArea(state));
    if (visible.empty()) return;
    std::optional<raster::PixelPlane> plane;
    knownFill_.fill(visible, pixel, target_->cacheKey(), [&](const raster::Box& part) {
        if (!plane) plane = PlaneOf(*target_);
        plane->fill(part, pixel);
    });
    knownFill_.fillDone(target_->cacheKey());
}

void RasterDevice::ellipse(const PaintState& state, const RECT& box)
{
    const raster::Box ordered = raster::OrderedBox(box.left, box.top, box.right, box.bottom);
    if (state.fills()) {
        PixelSink fill(*target_, visibleArea(state), state.brush.lbColor);
        rasterizer_.fillEllipse(ordered, fill);
    }
    if (state.drawsOutline()) {
        PixelSink outline(*target_, visibleArea(state), state.pen.lopnColor);
        rasterizer_.frameEllipse(ordered, state.penWidth(), outline);
    }
}

void RasterDevice::polygon(const PaintState& state, std::span<const POINT> points)
{
    if (state.fills()) {
        PixelSink fill(*target_, visibleArea(state), state.brush.lbColor);
        rasterizer_.fillPolygon(points, fill);
    }
    if (!state.drawsOutline() || points.size() < 2) return;
    PixelSink outline(*target_, visibleArea(state), state.pen.lopnColor);
    for (std::size_t i = 0; i < points.size(); ++i) {
        strokeSegment(state, points[i], points[(i + 1) % points.size()], outline);
        if (!state.thinPen()) rasterizer_.disc(points[i], state.penWidth(), outline);
    }
}

void RasterDevice::polyline(const PaintState& state, std::span<const POINT> points)
{
    if (!state.drawsOutline() || points.size() < 2) return;
    PixelSink outline(*target_, visibleArea(state), state.pen.lopnColor);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        strokeSegment(state, points[i], points[i + 1], outline);
        // Round joins between wide segments; the ends stay flat.
        if (!state.thinPen() && i > 0) rasterizer_.disc(points[i], state.penWidth(), outline);
    }
}

bool RasterDevice::blit(const PaintState& state, POINT destination, const QImage& source, int sourceX,
                        int sourceY, int width, int height)
{
    // A shallow copy: when source and target are the same image, the first
    // write below detaches the target and the copy keeps the old pixels.
    const QImage sourcePixels = source.convertToFormat(QImage::Format_RGB32);
    const raster::Box visible = Intersect(
        visibleArea(state), raster::Box{destination.x, destination.y, destination.x + width,
                                   destination.y + height});
    if (visible.empty()) return true;
    for (int y = visible.top; y < visible.bottom; ++y) {
        const auto* from = reinterpret_cast<const uint32_t*>(
                               sourcePixels.constScanLine(y - destination.y + sourceY)) +
                           (visible.left - destination.x + sourceX);
        auto* to = reinterpret_cast<uint32_t*>(target_->scanLine(y)) + visible.left;
        std::memcpy(to, from, sizeof(uint32_t) * static_cast<std::size_t>(visible.right - visible.left));
    }
    return true;
}

}  // namespace gdi
