#pragma once
// Draws shapes with QPainter into a vector paint device (a PDF writer, a
// printer page) in the geometry of vector_shapes.h, so that the page covers
// the pixels the raster device sets.

#include <memory>
#include <system_error>
#include <vector>

#include <QPainter>

#include "platform/gdi/device.h"
#include "platform/gdi/objects/paint_state.h"
#include "platform/gdi/vector/vector_shapes.h"

namespace gdi {

// What a vector device paints on and owns: an active painter, and whatever
// it paints into (a file, a writer), ended together.
class PaintTarget {
public:
    virtual ~PaintTarget() = default;
    virtual QPainter& painter() = 0;
    // Ends the painting and what it wrote; false when anything failed.
    virtual bool end() = 0;
    // Why end() failed, where the target knows.
    virtual std::error_code error() const { return {}; }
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
    // Why an own target failed to end; none for a painter of the caller's.
    std::error_code error() const { return target_ ? target_->error() : std::error_code{}; }

    void lineTo(const PaintState& state, POINT from, POINT to) override;
    void rectangle(const PaintState& state, const RECT& box) override;
    void ellipse(const PaintState& state, const RECT& box) override;
    void polygon(const PaintState& state, std::span<const POINT> points) override;
    void polyline(const PaintState& state, std::span<const POINT> points) override;
    bool blit(const PaintState& state, POINT destination, const Pixels& source, int sourceX, int sourceY,
              int width, int height) override;

private:
    // Cuts the painter to the clip, unless it is cut to it already.
    void useClip(const std::optional<RECT>& clip);
    void usePaint(const std::optional<COLORREF>& fill, const std::optional<COLORREF>& stroke, int width,
                  Qt::PenJoinStyle join);
    void strokeLine(const PaintState& state, std::span<const POINT> points, Qt::PenJoinStyle join);

    std::unique_ptr<PaintTarget> target_;
    QPainter* painter_;
    std::optional<bool> ended_;
    // The clip the painter has now: none while it was never cut (a new
    // painter does not clip).
    std::optional<RECT> paintedClip_;
    std::vector<vector::Point> points_;
};

}  // namespace gdi
