/*
 * Paints lines, rectangles, ellipses, polygons, polylines and bitmap copies into a Pixels target.
 * A drawing call is first offered to held(); if that does not keep it, the rasterizer turns the
 * shape into runs, which a PixelSink cuts to the visible area and stores. Rectangle fills go
 * through the known fill instead, and thin-pen ellipses and short polygons may be replayed from
 * one remembered stamp. Held calls must be painted before pixels are handed out, copied or
 * exchanged for another bitmap.
 */
#include "platform/gdi/raster/raster_device.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/gdi/objects/device_context.h"
#include "platform/gdi/raster/direct_pixels.h"
#include "platform/gdi/raster/pixel_plane.h"

namespace gdi {

namespace {

// Boxes that do not meet give left >= right or top >= bottom, so whoever fills the result tests
// empty() first.
raster::Box Intersect(const raster::Box& a, const raster::Box& b)
{
    return raster::Box{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                       std::min(a.bottom, b.bottom)};
}

// Takes write access, which changes the modification key and makes a PixelBuffer write its pending
// fill. Callers wait until at least one pixel will be set.
raster::PixelPlane PlaneOf(Pixels& image)
{
    const WritableRows rows = image.rows();
    return raster::PixelPlane(rows.origin, rows.wordsPerLine);
}

}  // namespace

// Writes runs of one colour into the target, cut to the visible area. The
// pixels are fetched once, at the first run (fetching them may copy an image
// shared with a copy, which a shape that draws nothing need not do).
class RasterDevice::PixelSink final : public raster::SpanSink {
public:
    PixelSink(Pixels& image, const raster::Box& visible, COLORREF color)
        : image_(image), visible_(visible), pixel_(PixelOf(color))
    {
        firstRow = visible.top;
        lastRow = visible.bottom - 1;
    }

    // One row: the run of a polygon, an ellipse or a line, millions a chart.
    void span(int y, int x0, int x1) override
    {
        if (y < visible_.top || y >= visible_.bottom) return;
        x0 = std::max(x0, visible_.left);
        x1 = std::min(x1, visible_.right);
        if (x0 >= x1) return;
        if (!plane_) plane_ = PlaneOf(image_);
        plane_->fillRow(y, x0, x1, pixel_);
    }

    void rows(int y0, int y1, int x0, int x1) override
    {
        const raster::Box box = Intersect(raster::Box{x0, y0, x1, y1}, visible_);
        if (box.empty()) return;
        if (!plane_) plane_ = PlaneOf(image_);
        plane_->fill(box, pixel_);
    }

private:
    Pixels& image_;
    raster::Box visible_;
    uint32_t pixel_;
    std::optional<raster::PixelPlane> plane_;
};

// Collects the runs a shape sets, in the order it sets them, with the pixel
// value of its sink.
class RasterDevice::RunRecorder final : public raster::SpanSink {
public:
    // Sets no firstRow or lastRow: the runs are relative to the shape, and putStamp() cuts them
    // afresh wherever the stamp lands.
    RunRecorder(std::vector<Stamp::Run>& runs, COLORREF color) : runs_(runs), pixel_(PixelOf(color)) {}
    void span(int y, int x0, int x1) override { runs_.push_back(Stamp::Run{y, x0, x1, pixel_}); }

private:
    std::vector<Stamp::Run>& runs_;
    uint32_t pixel_;
};

bool StampRepeatedShapes = true;

// target_ is read from ownedTarget_ after the move, so the class has to declare ownedTarget_ ahead
// of target_.
RasterDevice::RasterDevice(std::shared_ptr<PixelBuffer> bitmap)
    : ownedTarget_(std::move(bitmap)), target_(ownedTarget_.get()), takesBitmaps_(true)
{
}

RasterDevice::RasterDevice(std::unique_ptr<Pixels> image)
    : ownedTarget_(std::move(image)), target_(ownedTarget_.get()), takesBitmaps_(false)
{
}

bool RasterDevice::bitmapSelected(std::shared_ptr<PixelBuffer> bitmap)
{
    if (!takesBitmaps_ || !bitmap) return false;  // an image device keeps its image
    // Held calls belong to the old bitmap and must reach it before target_ changes. The known fill
    // needs no reset, since no two stores share a key.
    paintHeld();
    ownedTarget_ = std::move(bitmap);
    target_ = ownedTarget_.get();
    visibleKnown_ = false;
    return true;
}

// The box is worked out again only when the size or the clip changes: 800 x 600 pixels with a clip
// of 700 to 900 by 10 to 50 leave 700 to 800 by 10 to 50. visibleWidth_ and visibleHeight_, which
// fillVisible() and directPixelsToCover() compare with, are current only after this call.
const raster::Box& RasterDevice::visibleArea(const PaintState& state) const
{
    const auto [width, height] = target_->size();  // one call into the pixels, not two
    if (visibleKnown_ && width == visibleWidth_ && height == visibleHeight_ && state.clip == visibleClip_)
        return visible_;
    visible_ = raster::Box{0, 0, width, height};
    if (state.clip) {
        const RECT& clip = *state.clip;
        visible_ = Intersect(visible_, raster::Box{clip.left, clip.top, clip.right, clip.bottom});
    }
    visibleClip_ = state.clip;
    visibleWidth_ = width;
    visibleHeight_ = height;
    visibleKnown_ = true;
    return visible_;
}

void RasterDevice::strokeSegment(const PaintState& state, POINT from, POINT to, raster::SpanSink& sink)
{
    if (state.thinPen()) {
        rasterizer_.thinLine(from, to, sink);
        return;
    }
    rasterizer_.wideLine(from, to, state.penWidth(), sink);
}

void RasterDevice::lineTo(const PaintState& state, POINT from, POINT to)
{
    if (!state.drawsOutline()) return;
    if (held(HeldCall{.kind = HeldCall::Kind::Line, .state = state, .from = from, .to = to})) return;
    PixelSink sink(*target_, visibleArea(state), state.pen.lopnColor);
    strokeSegment(state, from, to, sink);
}

void RasterDevice::rectangle(const PaintState& state, const RECT& box)
{
    const raster::Box ordered = raster::OrderedBox(box.left, box.top, box.right, box.bottom);
    if (ordered.empty()) return;  // neither filled nor framed
    if (held(HeldCall{.kind = HeldCall::Kind::Rectangle, .state = state, .box = box})) return;
    const bool fills = state.fills();
    const bool outlines = state.drawsOutline();
    const uint32_t brushPixel = PixelOf(state.brush.lbColor);
    if (fills && outlines && PixelOf(state.pen.lopnColor) == brushPixel) {
        // The frame lies inside the box grown by the pen's outer band, and
        // the fill covers the rest of that: one fill in the one colour sets
        // the same pixels. Thin bars, outlined in their own colour, are all
        // of a large bar chart.
        const int outward = raster::PenBand::ForWidth(state.penWidth()).outward;
        // With an outward band of 1, a bar of 10 to 13 by 20 to 50 is filled as 9 to 14 by 19 to
        // 51. No frame follows to change the key, so the next bar can build on the known fill.
        fillVisible(state,
                    raster::Box{ordered.left - outward, ordered.top - outward, ordered.right + outward,
                                ordered.bottom + outward},
                    brushPixel);
        return;
    }
    if (fills) fillVisible(state, ordered, brushPixel);
    if (outlines) {
        PixelSink outline(*target_, visibleArea(state), state.pen.lopnColor);
        rasterizer_.frameBox(ordered, state.penWidth(), outline);
    }
}

// Stores only what is not known to hold the pixel already. If 10 to 13 by 20 to 50 is known and 10
// to 13 by 15 to 50 comes next, only rows 15 to 19 are written; a box inside the known one takes
// no write access.
void RasterDevice::fillVisible(const PaintState& state, const raster::Box& box, uint32_t pixel)
{
    const raster::Box visible = Intersect(box, visibleArea(state));
    if (visible.empty()) return;
    // Has to come before rows(), which would write a pending fill. Parts skipped as known stay
    // right: in a PixelBuffer a pending fill has changed the key, so no known box matches and
    // everything is filled.
    if (visible.left == 0 && visible.top == 0 && visible.right == visibleWidth_ && visible.bottom == visibleHeight_)
        target_->wholeAboutToBeSet();
    std::optional<raster::PixelPlane> plane;
    knownFill_.fill(visible, pixel, target_->modificationKey(), [&](const raster::Box& part) {
        if (!plane) plane = PlaneOf(*target_);
        plane->fill(part, pixel);
    });
    // Filling changed the key, so it is read again; any later write access moves it on and ends
    // the knowledge.
    knownFill_.fillDone(target_->modificationKey());
}

// The fill comes first so that the outline lies over it. Direct drawing, stamps and held calls
// share this order by passing their own sinks.
void RasterDevice::ellipseInto(const PaintState& state, const raster::Box& box, raster::SpanSink& fill,
                               raster::SpanSink& outline)
{
    if (state.fills()) rasterizer_.fillEllipse(box, fill);
    if (state.drawsOutline()) rasterizer_.frameEllipse(box, state.penWidth(), outline);
}

void RasterDevice::polygonInto(const PaintState& state, std::span<const POINT> points, raster::SpanSink& fill,
                               raster::SpanSink& outline)
{
    if (state.fills()) rasterizer_.fillPolygon(points, fill);
    if (!state.drawsOutline() || points.size() < 2) return;
    // The last point joins back to the first: three points give edges 0-1, 1-2 and 2-0. Every
    // vertex is therefore a join and gets a disc under a wide pen, unlike the two ends in
    // polyline().
    for (std::size_t i = 0; i < points.size(); ++i) {
        strokeSegment(state, points[i], points[i + 1 < points.size() ? i + 1 : 0], outline);
        if (!state.thinPen()) rasterizer_.disc(points[i], state.penWidth(), outline);
    }
}

// Runs carry finished pixel values, so a stamp serves only the pen and brush it was made with. The
// y of a pen's width has no meaning in a LOGPEN.
bool RasterDevice::sameColours(const Stamp& stamp, const PaintState& state)
{
    const auto samePen = [](const LOGPEN& a, const LOGPEN& b) {
        return a.lopnStyle == b.lopnStyle && a.lopnWidth.x == b.lopnWidth.x && a.lopnColor == b.lopnColor;
    };
    return samePen(stamp.pen, state.pen) && stamp.brush.lbStyle == state.brush.lbStyle &&
           stamp.brush.lbColor == state.brush.lbColor;
}

template <class Draw>
void RasterDevice::recordStamp(const PaintState& state, Draw&& draw)
{
    // Runs are kept in drawing order, fill before outline, because putStamp() replays them in that
    // order and later runs must win. Shape, size and offsets are the caller's to set.
    stamp_.runs.clear();
    stamp_.pen = state.pen;
    stamp_.brush = state.brush;
    RunRecorder fill(stamp_.runs, state.brush.lbColor);
    RunRecorder outline(stamp_.runs, state.pen.lopnColor);
    raster::ShiftCheck check;
    rasterizer_.setShiftCheck(&check);
    draw(fill, outline);
    // check lives in this call only, so the rasterizer must not keep its address.
    rasterizer_.setShiftCheck(nullptr);
    // A stamp that cannot be moved still stays as a marker: the same shape is not recorded again
    // but rasterized at its real place.
    stamp_.movable = check.movable();
}

void RasterDevice::putStamp(const PaintState& state, int left, int top)
{
    const raster::Box visible = visibleArea(state);
    std::optional<raster::PixelPlane> plane;
    for (const Stamp::Run& run : stamp_.runs) {
        // A run in row 2 from 1 to 5, put at left 100 and top 50, becomes 101 to 105 in row 52.
        const raster::Box box = Intersect(raster::Box{run.x0 + left, run.y + top, run.x1 + left, run.y + top + 1}, visible);
        if (box.empty()) continue;
        if (!plane) plane = PlaneOf(*target_);
        plane->fill(box, run.pixel);
    }
}

void RasterDevice::ellipse(const PaintState& state, const RECT& box)
{
    if (held(HeldCall{.kind = HeldCall::Kind::Ellipse, .state = state, .box = box})) return;
    const raster::Box ordered = raster::OrderedBox(box.left, box.top, box.right, box.bottom);
    if (StampRepeatedShapes && state.thinPen()) {
        const int width = ordered.right - ordered.left, height = ordered.bottom - ordered.top;
        // Ellipses and polygons share the one stamp, so a polygon that took it in between makes
        // the ellipse be recorded anew.
        if (stamp_.shape != Stamp::Shape::Ellipse || stamp_.width != width || stamp_.height != height ||
            !sameColours(stamp_, state)) {
            stamp_.shape = Stamp::Shape::Ellipse;
            stamp_.width = width;
            stamp_.height = height;
            recordStamp(state, [&](raster::SpanSink& fill, raster::SpanSink& outline) {
                ellipseInto(state, raster::Box{0, 0, width, height}, fill, outline);
            });
        }
        if (stamp_.movable) {
            putStamp(state, ordered.left, ordered.top);
            return;
        }
    }
    PixelSink fill(*target_, visibleArea(state), state.brush.lbColor);
    PixelSink outline(*target_, visibleArea(state), state.pen.lopnColor);
    ellipseInto(state, ordered, fill, outline);
}

void RasterDevice::polygon(const PaintState& state, std::span<const POINT> points)
{
    if (held(HeldCall{.kind = HeldCall::Kind::Polygon, .state = state}, points)) return;
    if (StampRepeatedShapes && state.thinPen() && !points.empty() && points.size() <= 16) {
        // Offsets from the first point take the place out of the shape: (100, 50), (104, 50),
        // (102, 54) become (0, 0), (4, 0), (2, 4) wherever the triangle stands.
        const POINT origin = points[0];
        POINT offsets[16];
        bool fits = true;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const int dx = points[i].x - origin.x, dy = points[i].y - origin.y;
            // The cast below would change a larger offset, so one such point keeps the whole
            // polygon away from the stamp.
            fits = fits && dx >= INT16_MIN && dx <= INT16_MAX && dy >= INT16_MIN && dy <= INT16_MAX;
            offsets[i] = POINT{static_cast<int16_t>(dx), static_cast<int16_t>(dy)};
        }
        const std::span<const POINT> shape(offsets, points.size());
        if (fits) {
            const auto samePoints = [&] {
                return std::equal(shape.begin(), shape.end(), stamp_.offsets.begin(), stamp_.offsets.end(),
                                  [](const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; });
            };
            if (stamp_.shape != Stamp::Shape::Polygon || !samePoints() || !sameColours(stamp_, state)) {
                // Worked out at the origin only when it comes a second time:
                // the quads of a thick line hardly ever repeat.
                const bool again =
                    stamp_.shape == Stamp::Shape::PolygonSeen && samePoints() && sameColours(stamp_, state);
                // The first sighting is drawn directly, with movable cleared because the runs are
                // still an earlier shape's. The second records the runs and puts them if they can
                // be moved; from the third on they are put without recording.
                stamp_.shape = again ? Stamp::Shape::Polygon : Stamp::Shape::PolygonSeen;
                stamp_.offsets.assign(shape.begin(), shape.end());
                stamp_.pen = state.pen;
                stamp_.brush = state.brush;
                if (again)
                    recordStamp(state, [&](raster::SpanSink& fill, raster::SpanSink& outline) {
                        polygonInto(state, shape, fill, outline);
                    });
                else
                    stamp_.movable = false;
            }
            if (stamp_.movable) {
                putStamp(state, origin.x, origin.y);
                return;
            }
        }
    }
    PixelSink fill(*target_, visibleArea(state), state.brush.lbColor);
    PixelSink outline(*target_, visibleArea(state), state.pen.lopnColor);
    polygonInto(state, points, fill, outline);
}

void RasterDevice::polyline(const PaintState& state, std::span<const POINT> points)
{
    if (!state.drawsOutline() || points.size() < 2) return;
    if (held(HeldCall{.kind = HeldCall::Kind::Polyline, .state = state}, points)) return;
    PixelSink outline(*target_, visibleArea(state), state.pen.lopnColor);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        strokeSegment(state, points[i], points[i + 1], outline);
        // Round joins between wide segments; the ends stay flat.
        if (!state.thinPen() && i > 0) rasterizer_.disc(points[i], state.penWidth(), outline);
    }
}

// The key changes once here, not at each store the caller makes. Pixels must be taken anew after
// any other drawing call, or a fill remembered in between would miss the later stores.
DirectPixels RasterDevice::directPixels(const PaintState& state)
{
    paintHeld();
    // bits() first: it may copy an image shared with a copy, and it changes
    // the image's modification key, so the known fill is forgotten.
    const WritableRows rows = target_->rows();
    return DirectPixels(rows.origin, rows.wordsPerLine, visibleArea(state));
}

DirectPixels RasterDevice::directPixelsToCover(const PaintState& state, const raster::Box& covered)
{
    const raster::Box visible = Intersect(covered, visibleArea(state));
    // A clip smaller than the target fails this test, as the pixels outside it must keep their
    // contents. The pending fill is dropped before directPixels() reaches rows(), which would
    // write it.
    if (visible.left == 0 && visible.top == 0 && visible.right == visibleWidth_ && visible.bottom == visibleHeight_)
        target_->wholeAboutToBeSet();
    return directPixels(state);
}

namespace {

// Callers need the context for its paint state. It can be set although the result is null, when
// the device is of another kind.
RasterDevice* RasterDeviceOf(HDC dc, DeviceContext*& context)
{
    context = DeviceContexts().find(dc);
    return context ? dynamic_cast<RasterDevice*>(&context->device()) : nullptr;
}

}  // namespace

std::optional<DirectPixels> DirectPixelsOf(HDC dc)
{
    DeviceContext* context = nullptr;
    RasterDevice* raster = RasterDeviceOf(dc, context);
    if (!raster) return std::nullopt;
    return raster->directPixels(context->paint());
}

std::optional<DirectPixels> DirectPixelsToCover(HDC dc, const raster::Box& covered)
{
    DeviceContext* context = nullptr;
    RasterDevice* raster = RasterDeviceOf(dc, context);
    if (!raster) return std::nullopt;
    return raster->directPixelsToCover(context->paint(), covered);
}

bool RasterDevice::blit(const PaintState& state, POINT destination, const Pixels& source, int sourceX,
                        int sourceY, int width, int height)
{
    // The copy is made at once, so calls held earlier must be painted first; the source may be
    // this same bitmap.
    paintHeld();
    const raster::Box visible = Intersect(
        visibleArea(state), raster::Box{destination.x, destination.y, destination.x + width,
                                   destination.y + height});
    // Nothing to copy counts as done, and the key and the known fill stay as they are.
    if (visible.empty()) return true;
    const auto copiedWidth = static_cast<std::size_t>(visible.right - visible.left);
    // What is cut off at the top and left is skipped in the source too: with destination.x 10,
    // sourceX 0 and a visible left of 15, reading starts at column 5. Only the target cuts the
    // copy, so the rectangle has to lie inside the source.
    const int firstRow = visible.top - destination.y + sourceY;
    const int firstColumn = visible.left - destination.x + sourceX;
    const uint32_t* from = source.constRow(firstRow) + firstColumn;
    std::size_t fromStride = source.wordsPerLine();
    // From the pixels it writes to: the rows as they were before the copy.
    std::vector<uint32_t> before;
    // Equal first-pixel addresses mean one store. Moving it down by one row without the buffer
    // would copy row 0 to row 1 and then that same row on to row 2.
    if (source.constBits() == target_->constBits()) {
        const auto rows = static_cast<std::size_t>(visible.bottom - visible.top);
        before.resize(copiedWidth * rows);
        for (std::size_t row = 0; row < rows; ++row)
            std::memcpy(before.data() + row * copiedWidth, from + row * fromStride, sizeof(uint32_t) * copiedWidth);
        from = before.data();
        fromStride = copiedWidth;
    }
    const auto [to, toStride] = target_->rows();
    for (int y = visible.top; y < visible.bottom; ++y) {
        const auto row = static_cast<std::size_t>(y - visible.top);
        std::memcpy(to + static_cast<std::size_t>(y) * toStride + static_cast<std::size_t>(visible.left),
                    from + row * fromStride, sizeof(uint32_t) * copiedWidth);
    }
    return true;
}

}  // namespace gdi
