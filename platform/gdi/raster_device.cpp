#include "platform/gdi/raster_device.h"

#include <algorithm>
#include <cstring>

#include <QImage>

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
        y0 = std::max(y0, visible_.top);
        y1 = std::min(y1, visible_.bottom);
        x0 = std::max(x0, visible_.left);
        x1 = std::min(x1, visible_.right);
        if (x0 >= x1 || y0 >= y1) return;
        if (!pixels_) {
            pixels_ = reinterpret_cast<uint32_t*>(image_.bits());
            wordsPerLine_ = static_cast<std::size_t>(image_.bytesPerLine()) / sizeof(uint32_t);
        }
        const auto width = static_cast<std::size_t>(x1 - x0);
        uint32_t* row = pixels_ + static_cast<std::size_t>(y0) * wordsPerLine_ + static_cast<std::size_t>(x0);
        for (int y = y0; y < y1; ++y, row += wordsPerLine_) std::fill_n(row, width, pixel_);
    }

private:
    QImage& image_;
    raster::Box visible_;
    uint32_t pixel_;
    uint32_t* pixels_ = nullptr;
    std::size_t wordsPerLine_ = 0;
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

raster::Box RasterDevice::visibleArea() const
{
    raster::Box area{0, 0, target_->width(), target_->height()};
    if (state_.clip) {
        const RECT& clip = *state_.clip;
        area = Intersect(area, raster::Box{clip.left, clip.top, clip.right, clip.bottom});
    }
    return area;
}

void RasterDevice::strokeSegment(POINT from, POINT to, PixelSink& sink)
{
    if (state_.thinPen()) {
        rasterizer_.thinLine(from, to, sink);
        return;
    }
    rasterizer_.wideLine(from, to, state_.penWidth(), sink);
}

void RasterDevice::lineTo(POINT from, POINT to)
{
    if (!state_.drawsOutline()) return;
    PixelSink sink(*target_, visibleArea(), state_.pen.lopnColor);
    strokeSegment(from, to, sink);
}

void RasterDevice::rectangle(const RECT& box)
{
    const raster::Box ordered = raster::OrderedBox(box.left, box.top, box.right, box.bottom);
    if (state_.fills()) {
        PixelSink fill(*target_, visibleArea(), state_.brush.lbColor);
        rasterizer_.fillBox(ordered, fill);
    }
    if (state_.drawsOutline()) {
        PixelSink outline(*target_, visibleArea(), state_.pen.lopnColor);
        rasterizer_.frameBox(ordered, state_.penWidth(), outline);
    }
}

void RasterDevice::ellipse(const RECT& box)
{
    const raster::Box ordered = raster::OrderedBox(box.left, box.top, box.right, box.bottom);
    if (state_.fills()) {
        PixelSink fill(*target_, visibleArea(), state_.brush.lbColor);
        rasterizer_.fillEllipse(ordered, fill);
    }
    if (state_.drawsOutline()) {
        PixelSink outline(*target_, visibleArea(), state_.pen.lopnColor);
        rasterizer_.frameEllipse(ordered, state_.penWidth(), outline);
    }
}

void RasterDevice::polygon(std::span<const POINT> points)
{
    if (state_.fills()) {
        PixelSink fill(*target_, visibleArea(), state_.brush.lbColor);
        rasterizer_.fillPolygon(points, fill);
    }
    if (!state_.drawsOutline() || points.size() < 2) return;
    PixelSink outline(*target_, visibleArea(), state_.pen.lopnColor);
    for (std::size_t i = 0; i < points.size(); ++i) {
        strokeSegment(points[i], points[(i + 1) % points.size()], outline);
        if (!state_.thinPen()) rasterizer_.disc(points[i], state_.penWidth(), outline);
    }
}

void RasterDevice::polyline(std::span<const POINT> points)
{
    if (!state_.drawsOutline() || points.size() < 2) return;
    PixelSink outline(*target_, visibleArea(), state_.pen.lopnColor);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        strokeSegment(points[i], points[i + 1], outline);
        // Round joins between wide segments; the ends stay flat.
        if (!state_.thinPen() && i > 0) rasterizer_.disc(points[i], state_.penWidth(), outline);
    }
}

bool RasterDevice::blit(POINT destination, const QImage& source, int sourceX, int sourceY,
                        int width, int height)
{
    // A shallow copy: when source and target are the same image, the first
    // write below detaches the target and the copy keeps the old pixels.
    const QImage sourcePixels = source.convertToFormat(QImage::Format_RGB32);
    const raster::Box visible = Intersect(
        visibleArea(), raster::Box{destination.x, destination.y, destination.x + width,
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
