#pragma once
// The device behind an SVG device context: every drawing call becomes the
// SVG shapes that cover the pixels the raster device would set, written out
// as the drawing goes (see vector_shapes.h for the geometry). Runs of LineTo
// that continue each other with one pen and clip become one line (one-pixel
// pens) or its segments side by side (wider pens). Private to the drawing
// layer.

#include <memory>
#include <vector>

#include "platform/gdi/byte_sink.h"
#include "platform/gdi/device.h"
#include "platform/gdi/objects/paint_state.h"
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

    void lineTo(const PaintState& state, POINT from, POINT to) override;
    void rectangle(const PaintState& state, const RECT& box) override;
    void ellipse(const PaintState& state, const RECT& box) override;
    void polygon(const PaintState& state, std::span<const POINT> points) override;
    void polyline(const PaintState& state, std::span<const POINT> points) override;
    // Pictures of the program hold no bitmaps: refused.
    bool blit(const PaintState&, POINT, const Pixels&, int, int, int, int) override { return false; }

    // Ends the picture (and closes a sink of its own); false when a write
    // failed. Later calls give the same answer.
    bool finish();
    // Why writing into a sink of its own failed; none for a borrowed sink.
    std::error_code error() const { return ownedSink_ ? ownedSink_->error() : std::error_code{}; }

private:
    // Makes ready for a shape drawn with the state: writes out a LineTo run
    // that does not go on (`continuesLine` false), or was drawn with another
    // pen or clip, and sets the clip.
    void prepare(const PaintState& state, bool continuesLine = false);
    // The clip a state asks of the picture: ordered, none for a clip that
    // holds the whole picture.
    std::optional<RECT> pictureClip(const std::optional<RECT>& clip) const;
    void flushLine();

    std::unique_ptr<ByteSink> ownedSink_;
    SvgMarkup markup_;
    int width_, height_;
    std::optional<RECT> clip_;  // the picture clip of the shapes drawn last
    std::vector<POINT> line_;  // the LineTo run not yet written
    PaintState lineState_;     // the state it is drawn with
    std::vector<vector::Point> points_;
    std::vector<vector::Point> area_;
    bool finished_ = false;
    bool written_ = false;
};

}  // namespace gdi::svg
