#pragma once
// Draws shapes with QPainter into a vector paint device (a PDF writer, a
// printer page) in the geometry of vector_shapes.h, so that the page covers
// the pixels the raster device sets.

#include <memory>
#include <vector>

#include <QPainter>

#include "platform/gdi/device.h"
#include "platform/gdi/paint_state.h"
#include "platform/gdi/vector_shapes.h"

namespace gdi {

// What a vector device paints on and owns: an active painter, and whatever
// it paints into (a file, a writer), ended together.
class PaintTarget {
public:
    virtual ~PaintTarget() = default;
    virtual QPainter& painter() = 0;
    // Ends the painting and what it wrote; false when anything failed.
    virtual bool end() = 0;
};

// A painter of its own on a paint device that the caller keeps.
std::unique_ptr<PaintTarget> PainterOn(QPaintDevice* device);

class VectorDevice final : public Device {
public:
    // Paints on a target of its own, ended by end() or with the device.
    explicit VectorDevice(std::unique_ptr<PaintTarget> target);
    // Paints with a painter that is already active and stays the caller's.
    explicit VectorDevice(QPainter& painter);
    ~VectorDevice() override;

    // Ends an own target; false when it failed. Later calls give the same.
    bool end();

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
    void usePaint(const std::optional<COLORREF>& fill, const std::optional<COLORREF>& stroke, int width,
                  Qt::PenJoinStyle join);
    void strokeLine(std::span<const POINT> points, Qt::PenJoinStyle join);

    std::unique_ptr<PaintTarget> target_;
    QPainter* painter_;
    std::optional<bool> ended_;
    PaintState state_;
    std::vector<vector::Point> points_;
};

}  // namespace gdi
