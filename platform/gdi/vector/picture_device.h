#pragma once
// The device behind an SVG or PDF device context: every drawing call becomes
// vector shapes that cover exactly the pixels the raster device would set,
// handed to the format's writer as the drawing goes. Boxes and straight
// strokes along the axes have all their edges on pixel edges
// (vector_shapes.h); shapes with slanted or curved edges (ellipses,
// polygons, slanted lines) are written as the raster device's own runs of
// pixels, boxes merged down the rows, because readers decide a pixel on an
// edge each their own way (one samples pixel centres, another sets every
// pixel a shape touches). Runs of LineTo that continue each other with one
// pen and clip are written together. Private to the drawing layer.

#include <memory>
#include <system_error>
#include <vector>

#include "platform/gdi/byte_sink.h"
#include "platform/gdi/device.h"
#include "platform/gdi/objects/paint_state.h"
#include "platform/gdi/raster/span_rasterizer.h"
#include "platform/gdi/vector/shape_writer.h"

namespace gdi::vector {

class PictureDevice final : public Device {
public:
    // Draws into the writer, picture `width` x `height` units, which writes
    // into `sink`; `ownedSink` is that sink when the device owns it (a file
    // it closes), else null.
    PictureDevice(ByteSink& sink, std::unique_ptr<ByteSink> ownedSink, std::unique_ptr<ShapeWriter> writer, int width,
                  int height);
    // Ends the picture if finish() has not.
    ~PictureDevice() override { finish(); }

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
    // Why writing into the sink failed, as far as the sink knows.
    std::error_code error() const { return sink_.error(); }

private:
    // Makes ready for a shape drawn with the state: writes out a LineTo run
    // that does not go on (`continuesLine` false), or was drawn with another
    // pen or clip, and sets the clip.
    void prepare(const PaintState& state, bool continuesLine = false);
    // The clip a state asks of the picture: ordered, none for a clip that
    // holds the whole picture.
    std::optional<RECT> pictureClip(const std::optional<RECT>& clip) const;
    void flushLine();
    // The pen through the points as the raster device draws it: each
    // segment on its own (one pixel wide: its first pixel in, its last
    // out; wider: flat ends), and when `joined` with a wide pen a disc at
    // each joint (the ends too, when closed).
    void stroke(const PaintState& state, std::span<const POINT> points, bool closed, bool joined);
    // The rows the picture shows now: the clip's, within the picture.
    raster::Box visibleBox() const;
    ByteSink& sink_;
    std::unique_ptr<ByteSink> ownedSink_;  // before the writer, which writes into it
    std::unique_ptr<ShapeWriter> writer_;
    int width_, height_;
    std::optional<RECT> clip_;  // the picture clip of the shapes drawn last
    std::vector<POINT> line_;   // the LineTo run not yet written
    PaintState lineState_;      // the state it is drawn with
    std::vector<Point> points_;
    raster::SpanRasterizer rasterizer_;
    bool finished_ = false;
    bool written_ = false;
};

}  // namespace gdi::vector
