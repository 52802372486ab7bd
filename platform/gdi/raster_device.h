#pragma once
// Draws into 32-bit pixels (a bitmap of the program, or an image the window
// layer owns) through the span rasterizer: exact pixels, no antialiasing.

#include <cstdint>
#include <memory>

#include "platform/gdi/device.h"
#include "platform/gdi/known_fill.h"
#include "platform/gdi/span_rasterizer.h"

namespace gdi {

class RasterDevice final : public Device {
public:
    // A memory device: draws into whichever bitmap is selected.
    explicit RasterDevice(std::shared_ptr<QImage> bitmap);
    // Draws into an image owned elsewhere, which must outlive the device.
    explicit RasterDevice(QImage* image);

    bool bitmapSelected(std::shared_ptr<QImage> bitmap) override;
    const QImage* pixels() const override { return target_; }

    void lineTo(const PaintState& state, POINT from, POINT to) override;
    void rectangle(const PaintState& state, const RECT& box) override;
    void ellipse(const PaintState& state, const RECT& box) override;
    void polygon(const PaintState& state, std::span<const POINT> points) override;
    void polyline(const PaintState& state, std::span<const POINT> points) override;
    bool blit(const PaintState& state, POINT destination, const QImage& source, int sourceX, int sourceY,
              int width, int height) override;

private:
    class PixelSink;
    // The target cut to the state's clip.
    raster::Box visibleArea(const PaintState& state) const;
    // Sets the pixels of the box that lie in the visible area, skipping
    // those the device knows already hold the pixel.
    void fillVisible(const PaintState& state, const raster::Box& box, uint32_t pixel);
    void strokeSegment(const PaintState& state, POINT from, POINT to, PixelSink& sink);

    std::shared_ptr<QImage> ownedTarget_;
    QImage* target_ = nullptr;
    raster::SpanRasterizer rasterizer_;
    raster::KnownFill knownFill_;
};

}  // namespace gdi
