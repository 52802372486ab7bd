#include "platform/gdi/svg/svg_device.h"

#include <algorithm>

namespace gdi::svg {

namespace {

// A LineTo run is written in pieces of this many points, so a line chart of
// any length keeps no more than this.
constexpr std::size_t kMaxLinePoints = 4096;

Paint PaintOf(const vector::BoxShape& shape)
{
    Paint paint{shape.fill, shape.stroke, shape.strokeWidth, Join::Miter};
    if (!paint.stroke) paint.strokeWidth = 1;
    return paint;
}

Paint StrokePaint(const PaintState& state, Join join)
{
    return Paint{std::nullopt, state.pen.lopnColor, state.penWidth(), join};
}

}  // namespace

SvgDevice::SvgDevice(ByteSink& sink, int width, int height)
    : markup_(sink, width, height), width_(width), height_(height)
{
}

SvgDevice::SvgDevice(std::unique_ptr<ByteSink> sink, int width, int height)
    : ownedSink_(std::move(sink)), markup_(*ownedSink_, width, height), width_(width), height_(height)
{
}

std::optional<RECT> SvgDevice::pictureClip(const std::optional<RECT>& box) const
{
    if (!box) return std::nullopt;
    const RECT ordered{std::min(box->left, box->right), std::min(box->top, box->bottom),
                       std::max(box->left, box->right), std::max(box->top, box->bottom)};
    // A clip holding the whole picture cuts nothing (the program's reset).
    if (ordered.left > 0 || ordered.top > 0 || ordered.right < width_ || ordered.bottom < height_) return ordered;
    return std::nullopt;
}

void SvgDevice::prepare(const PaintState& state, bool continuesLine)
{
    const std::optional<RECT> clip = pictureClip(state.clip);
    // The run keeps the clip it was drawn in: it is written before the new
    // clip is set.
    if (!continuesLine || state.pen != lineState_.pen || clip != clip_) flushLine();
    clip_ = clip;
    markup_.setClip(clip);
}

void SvgDevice::lineTo(const PaintState& state, POINT from, POINT to)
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

void SvgDevice::flushLine()
{
    if (line_.size() < 2) {
        line_.clear();
        return;
    }
    const Paint paint = StrokePaint(lineState_, Join::Round);
    if (lineState_.thinPen()) {
        // One pixel wide, a run is one line: each joint's pixel is drawn once.
        vector::StrokeLine(line_, true, points_);
        markup_.polyline(paint, points_);
    } else {
        // Wide segments meet with their flat ends, no join between them.
        for (std::size_t i = 0; i + 1 < line_.size(); ++i) {
            vector::StrokeLine(std::span<const POINT>(&line_[i], 2), false, points_);
            markup_.polyline(paint, points_);
        }
    }
    line_.clear();
}

void SvgDevice::rectangle(const PaintState& state, const RECT& box)
{
    prepare(state);
    if (const auto shape = vector::RectangleShape(box, state)) markup_.rect(PaintOf(*shape), *shape);
}

void SvgDevice::ellipse(const PaintState& state, const RECT& box)
{
    prepare(state);
    if (const auto shape = vector::EllipseShape(box, state)) markup_.ellipse(PaintOf(*shape), *shape);
}

void SvgDevice::polygon(const PaintState& state, std::span<const POINT> corners)
{
    prepare(state);
    const bool fills = state.fills() && corners.size() >= 3;
    const bool outlines = state.drawsOutline() && corners.size() >= 2;
    // The area has the corners as given; the outline runs through their
    // pixel centres, as the raster device strokes it.
    area_.clear();
    points_.clear();
    for (const POINT& corner : corners) {
        area_.push_back(vector::Point{double(corner.x), double(corner.y)});
        points_.push_back(vector::Centre(corner));
    }
    Paint paint = StrokePaint(state, Join::Round);
    if (fills && outlines) {
        paint.fill = state.brush.lbColor;
        markup_.polygon(paint, area_, points_);
    } else if (fills) {
        markup_.polygon(Paint{state.brush.lbColor, std::nullopt, 1, Join::Miter}, area_);
    } else if (outlines) {
        markup_.polygon(paint, points_);
    }
}

void SvgDevice::polyline(const PaintState& state, std::span<const POINT> line)
{
    prepare(state);
    if (!state.drawsOutline() || line.size() < 2) return;
    vector::StrokeLine(line, state.thinPen(), points_);
    markup_.polyline(StrokePaint(state, Join::Round), points_);
}

bool SvgDevice::finish()
{
    if (finished_) return written_;
    finished_ = true;
    flushLine();
    written_ = markup_.finish();
    if (ownedSink_) written_ = ownedSink_->finish() && written_;
    return written_;
}

}  // namespace gdi::svg
