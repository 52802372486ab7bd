#pragma once
// Draws into 32-bit pixels (a bitmap of the program, or an image the window
// layer owns) through the span rasterizer: exact pixels, no antialiasing.

#include <cstdint>
#include <memory>

#include "platform/gdi/device.h"
#include "platform/gdi/direct_pixels.h"
#include "platform/gdi/known_fill.h"
#include "platform/gdi/paint_state.h"
#include "platform/gdi/span_rasterizer.h"

namespace gdi {

class RasterDevice final : public Device {
public:
    // A memory device: draws into whichever bitmap is selected.
    explicit RasterDevice(std::shared_ptr<QImage> bitmap);
    // Draws into an image owned elsewhere, which must outlive the device.
    explicit RasterDevice(QImage* image);

    void penSelected(HPEN, const LOGPEN& pen) override { state_.pen = pen; }
    void brushSelected(HBRUSH, const LOGBRUSH& brush) override { state_.brush = brush; }
    void clipSelected(HRGN, const std::optional<RECT>& box) override { state_.clip = box; }
    bool bitmapSelected(std::shared_ptr<QImage> bitmap) override;
    const QImage* pixels() const override { return target_; }

    void lineTo(POINT from, POINT to) override;
    void rectangle(const RECT& box) override;
    void ellipse(const RECT& box) override;
    void polygon(std::span<const POINT> points) override;
    void polyline(std::span<const POINT> points) override;
    bool blit(POINT destination, const QImage& source, int sourceX, int sourceY, int width,
              int height) override;

    // The target's pixels and visible area, for DirectPixelsOf.
    DirectPixels directPixels();

private:
    class PixelSink;
    raster::Box visibleArea() const;
    // Sets the pixels of the box that lie in the visible area, skipping
    // those the device knows already hold the pixel.
    void fillVisible(const raster::Box& box, uint32_t pixel);
    void strokeSegment(POINT from, POINT to, PixelSink& sink);

    std::shared_ptr<QImage> ownedTarget_;
    QImage* target_ = nullptr;
    PaintState state_;
    raster::SpanRasterizer rasterizer_;
    raster::KnownFill knownFill_;
};

}  // namespace gdi
