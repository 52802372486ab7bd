#include "platform/gdi/vector/picture_device.h"

#include <algorithm>

#include "platform/gdi/vector/geometry_rules.h"

namespace gdi::vector {

namespace {

// A LineTo run is written in pieces of this many points, so a line chart of
// any length keeps no more than this.
constexpr std::size_t kMaxLinePoints = 4096;

Paint PaintOf(const BoxShape& shape)
{
    Paint paint{shape.fill, shape.stroke, shape.strokeWidth, Join::Miter};
    if (!paint.stroke) paint.strokeWidth = 1;
    return paint;
}

Paint FillPaint(COLORREF color) { return Paint{color, std::nullopt, 1, Join::Miter}; }

// The raster device's runs of a shape as filled boxes: a run with the ends
// of the run in the row above or below grows that box, so a slanted line
// or a curve's side becomes one box per step. Runs outside the visible box
// are cut to it.
class RunWriter final : public raster::SpanSink {
public:
    RunWriter(ShapeWriter& writer, COLORREF color, const raster::Box& visible)
        : writer_(writer), paint_(FillPaint(color)), visible_(visible)
    {
        firstRow = visible.top;
        lastRow = visible.bottom - 1;
    }
    ~RunWriter() override { flush(); }

    void span(int y, int x0, int x1) override
    {
        x0 = std::max(x0, visible_.left);
        x1 = std::min(x1, visible_.right);
        if (x0 >= x1 || y < firstRow || y > lastRow) return;
        if (open_ && x0 == box_.left && x1 == box_.right && (y == box_.bottom || y == box_.top - 1)) {
            if (y == box_.bottom)
                ++box_.bottom;
            else
                --box_.top;
            return;
        }
        flush();
        box_ = raster::Box{x0, y, x1, y + 1};
        open_ = true;
    }

    void flush()
    {
        if (!open_) return;
        open_ = false;
        writer_.rect(paint_, BoxShape{double(box_.left), double(box_.top), double(box_.right), double(box_.bottom),
                                      paint_.fill, std::nullopt, 0});
    }

private:
    ShapeWriter& writer_;
    Paint paint_;
    raster::Box visible_;
    raster::Box box_;
    bool open_ = false;
};

bool AlongAnAxis(POINT from, POINT to) { return from.x == to.x || from.y == to.y; }

}  // namespace

PictureDevice::PictureDevice(ByteSink& sink, std::unique_ptr<ByteSink> ownedSink, std::unique_ptr<ShapeWriter> writer,
                             int width, int height)
    : sink_(sink), ownedSink_(std::move(ownedSink)), writer_(std::move(writer)), width_(width), height_(height)
{
}

std::optional<RECT> PictureDevice::pictureClip(const std::optional<RECT>& box) const
{
    if (!box) return std::nullopt;
    const RECT ordered{std::min(box->left, box->right), std::min(box->top, box->bottom),
                       std::max(box->left, box->right), std::max(box->top, box->bottom)};
    // A clip holding the whole picture cuts nothing (the program's reset).
    if (ordered.left > 0 || ordered.top > 0 || ordered.right < width_ || ordered.bottom < height_) return ordered;
    return std::nullopt;
}

void PictureDevice::prepare(const PaintState& state, bool continuesLine)
{
    const std::optional<RECT> clip = pictureClip(state.clip);
    // The run keeps the clip it was drawn in: it is written before the new
    // clip is set.
    if (!continuesLine || state.pen != lineState_.pen || clip != clip_) flushLine();
    clip_ = clip;
    writer_->setClip(clip);
}

void PictureDevice::lineTo(const PaintState& state, POINT from, POINT to)
{
    if (!state.drawsOutline() || (from.x == to.x && from.y == to.y)) return;
    const bool continues = !line_.empty() && line_.back().x == from.x && line_.back().y == from.y &&
                           line_.size() < kMaxLinePoints;
    prepare(state, continues);
    if (line_.empty()) {
        line_.push_back(from);
        lineState_ = state;
    }
    line_.push_back(to);
}

raster::Box PictureDevice::visibleBox() const
{
    raster::Box box{0, 0, width_, height_};
    if (clip_) {
        box.left = std::max<int>(box.left, clip_->left);
        box.top = std::max<int>(box.top, clip_->top);
        box.right = std::min<int>(box.right, clip_->right);
        box.bottom = std::min<int>(box.bottom, clip_->bottom);
    }
    return box;
}

void PictureDevice::flushLine()
{
    // LineTo draws each segment on its own: no discs where they meet.
    if (line_.size() >= 2) stroke(lineState_, line_, false, false);
    line_.clear();
}

void PictureDevice::stroke(const PaintState& state, std::span<const POINT> points, bool closed, bool joined)
{
    const bool thin = state.thinPen();
    if (thin && !Rules().noHairlineJoins) {
        // The plain stroke, for the test that shows what the joins cost.
        std::vector<POINT> all(points.begin(), points.end());
        if (closed) all.push_back(points.front());
        StrokeLine(all, true, points_);
        writer_->polyline(Paint{std::nullopt, state.pen.lopnColor, 1, Join::Round}, points_);
        return;
    }
    const std::size_t segments = closed ? points.size() : points.size() - 1;
    RunWriter runs(*writer_, state.pen.lopnColor, visibleBox());
    for (std::size_t i = 0; i < segments; ++i) {
        const POINT from = points[i], to = points[(i + 1) % points.size()];
        if (from == to) continue;
        if (!AlongAnAxis(from, to)) {
            if (thin)
                rasterizer_.thinLine(from, to, runs);
            else
                rasterizer_.wideLine(from, to, state.penWidth(), runs);
            continue;
        }
        // Along an axis the band is a box; readers draw a box's edges
        // on pixel edges alike, but not a stroke's ends.
        const Segment segment = thin ? Segment{HalfPixelBack(from, to.x - from.x, to.y - from.y),
                                               HalfPixelBack(to, to.x - from.x, to.y - from.y)}
                                     : WideSegment(from, to, state.penWidth());
        const double half = state.penWidth() / 2.0;
        const bool horizontal = from.y == to.y;
        const double across = horizontal ? segment.from.y : segment.from.x;
        const double start = horizontal ? std::min(segment.from.x, segment.to.x) : std::min(segment.from.y, segment.to.y);
        const double end = horizontal ? std::max(segment.from.x, segment.to.x) : std::max(segment.from.y, segment.to.y);
        const BoxShape band = horizontal ? BoxShape{start, across - half, end, across + half, {}, {}, 0}
                                         : BoxShape{across - half, start, across + half, end, {}, {}, 0};
        writer_->rect(FillPaint(state.pen.lopnColor), band);
    }
    if (!thin && joined)
        for (std::size_t i = closed ? 0 : 1; i < (closed ? points.size() : points.size() - 1); ++i)
            rasterizer_.disc(points[i], state.penWidth(), runs);
}

void PictureDevice::rectangle(const PaintState& state, const RECT& box)
{
    prepare(state);
    const std::optional<BoxShape> shape = RectangleShape(box, state);
    if (!shape) return;
    if (!shape->stroke) {
        writer_->rect(PaintOf(*shape), *shape);
        return;
    }
    // The border's edges lie on pixel edges, where readers settle a
    // stroke's edge each their own way (one widens it by a pixel) but a
    // filled box's alike: the inside and the pen's band are written as
    // filled boxes, the band as its four sides.
    const double half = shape->strokeWidth / 2.0;
    const BoxShape outer{shape->left - half, shape->top - half, shape->right + half, shape->bottom + half, {}, {}, 0};
    const BoxShape inner{shape->left + half, shape->top + half, shape->right - half, shape->bottom - half, {}, {}, 0};
    if (shape->fill) writer_->rect(FillPaint(*shape->fill), inner);
    const Paint pen = FillPaint(*shape->stroke);
    writer_->rect(pen, BoxShape{outer.left, outer.top, outer.right, inner.top, {}, {}, 0});
    writer_->rect(pen, BoxShape{outer.left, inner.top, inner.left, inner.bottom, {}, {}, 0});
    writer_->rect(pen, BoxShape{inner.right, inner.top, outer.right, inner.bottom, {}, {}, 0});
    writer_->rect(pen, BoxShape{outer.left, inner.bottom, outer.right, outer.bottom, {}, {}, 0});
}

void PictureDevice::ellipse(const PaintState& state, const RECT& box)
{
    prepare(state);
    const raster::Box ordered = raster::OrderedBox(box.left, box.top, box.right, box.bottom);
    if (ordered.empty()) return;
    const raster::Box visible = visibleBox();
    if (state.fills()) {
        RunWriter runs(*writer_, state.brush.lbColor, visible);
        rasterizer_.fillEllipse(ordered, runs);
    }
    if (state.drawsOutline()) {
        RunWriter runs(*writer_, state.pen.lopnColor, visible);
        rasterizer_.frameEllipse(ordered, state.penWidth(), runs);
    }
}

void PictureDevice::polygon(const PaintState& state, std::span<const POINT> corners)
{
    prepare(state);
    if (state.fills() && corners.size() >= 3) {
        if (FillHasArea(corners)) {
            RunWriter runs(*writer_, state.brush.lbColor, visibleBox());
            rasterizer_.fillPolygon(corners, runs);
        } else if (!Rules().noZeroAreaFills) {
            // The plain polygon, for the test that shows what it costs.
            points_.clear();
            for (const POINT& corner : corners) points_.push_back(Point{double(corner.x), double(corner.y)});
            writer_->polygon(FillPaint(state.brush.lbColor), points_);
        }
    }
    if (state.drawsOutline() && corners.size() >= 2) stroke(state, corners, true, true);
}

void PictureDevice::polyline(const PaintState& state, std::span<const POINT> line)
{
    prepare(state);
    if (state.drawsOutline() && line.size() >= 2) stroke(state, line, false, true);
}

bool PictureDevice::finish()
{
    if (finished_) return written_;
    finished_ = true;
    flushLine();
    written_ = writer_->finish();
    if (ownedSink_) written_ = ownedSink_->finish() && written_;
    return written_;
}

}  // namespace gdi::vector
