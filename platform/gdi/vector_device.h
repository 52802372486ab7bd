#pragma once
// Draws shapes with QPainter into a vector paint device (SVG, PDF, printer).
// The geometry follows the pixel rules: a one-pixel outline runs through the
// centres of the pixels the raster device would set, fills cover the same
// area, right and bottom edges are left out.

#include <memory>

#include <QPainter>

#include "platform/gdi/device.h"
#include "platform/gdi/paint_state.h"

namespace gdi {

class VectorDevice final : public Device {
public:
    explicit VectorDevice(QPaintDevice* target);
    ~VectorDevice() override;

    void penSelected(HPEN, const LOGPEN& pen) override { state_.pen = pen; }
    void brushSelected(HBRUSH, const LOGBRUSH& brush) override { state_.brush = brush; }
    void clipSelected(HRGN, const std::optional<RECT>& box) override;

    void lineTo(POINT from, POINT to) override;
    void rectangle(const RECT& box) override;
    void ellipse(const RECT& box) override;
    void polygon(std::span<const POINT> points) override;
    void polyline(std::span<const POINT> points) override;
    bool blit(POINT destination, const QImage& source, int sourceX, int sourceY, int width,
              int height) override;

private:
    void useOutline();
    void useFill();

    std::unique_ptr<QPainter> painter_;
    PaintState state_;
};

}  // namespace gdi
