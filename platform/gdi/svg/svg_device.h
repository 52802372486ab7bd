#pragma once
// The device behind an SVG device context: every drawing call becomes the
// SVG shapes that cover the pixels the raster device would set, written out
// as the drawing goes (see vector_shapes.h for the geometry). Runs of LineTo
// that continue each other become one line (one-pixel pens) or its segments
// side by side (wider pens). Private to the drawing layer.

#include <memory>
#include <vector>

#include "platform/gdi/byte_sink.h"
#include "platform/gdi/device.h"
#include "platform/gdi/paint_state.h"
#include "platform/gdi/svg/svg_markup.h"

namespace gdi::svg {

class SvgDevice final : public Device {
public:
    // Writes into the sink, which must outlive the device.
    SvgDevice(ByteSink& sink, int width, int height);
    // The same into a sink the device owns (a file it writes).
    SvgDevice(std::unique_ptr<ByteSink> sink, int width, int height);
    // Ends the picture if finish() has not.
    ~SvgDevice() override { finish(); }

    void penSelected(HPEN, const LOGPEN& pen) override;
    void brushSelected(HBRUSH, const LOGBRUSH& brush) override { state_.brush = brush; }
    void clipSelected(HRGN, const std::optional<RECT>& box) override;

    void lineTo(POINT from, POINT to) override;
    void rectangle(const RECT& box) override;
    void ellipse(const RECT& box) override;
    void polygon(std::span<const POINT> points) override;
    void polyline(std::span<const POINT> points) override;
    // Pictures of the program hold no bitmaps: refused.
    bool blit(POINT, const QImage&, int, int, int, int) override { return false; }

    // Ends the picture (and closes a sink of its own); false when a write
    // failed. Later calls give the same answer.
    bool finish();

private:
    Paint strokePaint(Join join) const;
    void flushLine();

    std::unique_ptr<ByteSink> ownedSink_;
    SvgMarkup markup_;
    int width_, height_;
    PaintState state_;
    std::vector<POINT> line_;  // the LineTo run not yet written
    std::vector<vector::Point> points_;
    std::vector<vector::Point> area_;
    bool finished_ = false;
    bool written_ = false;
};

}  // namespace gdi::svg
