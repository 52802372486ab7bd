#pragma once
// Draws into 32-bit pixels (a bitmap of the program, or an image the window
// layer owns) through the span rasterizer: exact pixels, no antialiasing.

#include <cstdint>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "platform/gdi/device.h"
#include "platform/gdi/raster/direct_pixels.h"
#include "platform/gdi/raster/known_fill.h"
#include "platform/gdi/raster/pixel_buffer.h"
#include "platform/gdi/raster/row_coverage.h"
#include "platform/gdi/raster/span_rasterizer.h"

namespace gdi {

// On: an ellipse or polygon drawn with a thin pen or none, in the same
// colours and of the same shape as the one before, is stamped from the runs
// worked out for that one where they cannot come out differently (see
// raster::ShiftCheck); the markers of a point chart, the joints of a thick
// line. Off, every one is worked out anew: what the tests compare with.
extern bool StampRepeatedShapes;

class RasterDevice final : public Device {
public:
    // A memory device: draws into whichever bitmap is selected.
    explicit RasterDevice(std::shared_ptr<PixelBuffer> bitmap);
    // Draws into pixels of the window layer's (an image it owns), for good.
    explicit RasterDevice(std::unique_ptr<Pixels> image);

    bool bitmapSelected(std::shared_ptr<PixelBuffer> bitmap) override;
    const Pixels* pixels() const override { return target_; }

    void lineTo(const PaintState& state, POINT from, POINT to) override;
    void rectangle(const PaintState& state, const RECT& box) override;
    void ellipse(const PaintState& state, const RECT& box) override;
    void polygon(const PaintState& state, std::span<const POINT> points) override;
    void polyline(const PaintState& state, std::span<const POINT> points) override;
    bool blit(const PaintState& state, POINT destination, const Pixels& source, int sourceX, int sourceY,
              int width, int height) override;

    // From here on the drawing calls are held until paintHeldCalls() (or
    // anything that reads or copies pixels here) paints them, last call
    // first: each run of pixels a call sets only where no later call set
    // it. The pixels come out as drawing the calls in order leaves them,
    // but what later calls cover costs no stores (a pile of thousands of
    // shapes, each one mostly over the one before).
    void holdCalls() { holding_ = true; }
    bool holdingCalls() const { return holding_; }
    void paintHeldCalls();

    // The target's pixels and its area visible through the state's clip,
    // for DirectPixelsOf.
    DirectPixels directPixels(const PaintState& state);
    // The same, for a caller that sets every pixel of `covered` that is
    // visible: when that is the whole target, what it held need not be kept.
    DirectPixels directPixelsToCover(const PaintState& state, const raster::Box& covered);

private:
    class PixelSink;
    class RunRecorder;
    class HeldRunSink;
    // The runs of the last shape worked out, at the origin.
    struct Stamp {
        struct Run {
            int y, x0, x1;
            uint32_t pixel;
        };
        // PolygonSeen: a polygon seen once, not worked out at the origin.
        enum class Shape { None, Ellipse, PolygonSeen, Polygon };
        Shape shape = Shape::None;
        int width = 0, height = 0;   // an ellipse's box
        std::vector<POINT> offsets;  // a polygon's points from its first
        LOGPEN pen{};
        LOGBRUSH brush{};
        bool movable = false;
        std::vector<Run> runs;
    };
    void ellipseInto(const PaintState& state, const raster::Box& box, raster::SpanSink& fill,
                     raster::SpanSink& outline);
    void polygonInto(const PaintState& state, std::span<const POINT> points, raster::SpanSink& fill,
                     raster::SpanSink& outline);
    static bool sameColours(const Stamp& stamp, const PaintState& state);
    // Works the shape out at the origin into stamp_ through draw(fill, outline).
    template <class Draw>
    void recordStamp(const PaintState& state, Draw&& draw);
    void putStamp(const PaintState& state, int left, int top);
    // The target cut to the state's clip; worked out again only when the
    // clip or the target's size changed (every drawing call asks).
    const raster::Box& visibleArea(const PaintState& state) const;
    // Sets the pixels of the box that lie in the visible area, skipping
    // those the device knows already hold the pixel.
    void fillVisible(const PaintState& state, const raster::Box& box, uint32_t pixel);
    void strokeSegment(const PaintState& state, POINT from, POINT to, raster::SpanSink& sink);

    // A drawing call held, with what it was drawn with.
    struct HeldCall {
        enum class Kind { Line, Rectangle, Ellipse, Polygon, Polyline } kind;
        PaintState state;
        RECT box{};          // a rectangle's or an ellipse's
        POINT from{}, to{};  // a line's
        std::size_t first = 0, count = 0;  // a polygon's or polyline's points in heldPoints_
    };
    // Whether the call is held (the device holds calls): it is then drawn later.
    bool held(HeldCall call, std::span<const POINT> points = {});
    // The runs of a held call, as drawing it sets them, into `runs`.
    void heldRunsInto(const HeldCall& call, std::vector<Stamp::Run>& runs);
    void paintHeld();

    bool holding_ = false;
    std::vector<HeldCall> heldCalls_;
    std::vector<POINT> heldPoints_;
    std::vector<Stamp::Run> heldRuns_;  // of the call being painted
    raster::RowCoverage heldCover_;

    std::shared_ptr<Pixels> ownedTarget_;
    Pixels* target_ = nullptr;
    bool takesBitmaps_;  // a memory device
    // The visible area last worked out, for this clip and target size.
    mutable raster::Box visible_;
    mutable std::optional<RECT> visibleClip_;
    mutable int visibleWidth_ = 0, visibleHeight_ = 0;
    mutable bool visibleKnown_ = false;
    raster::SpanRasterizer rasterizer_;
    raster::KnownFill knownFill_;
    Stamp stamp_;
};

}  // namespace gdi
