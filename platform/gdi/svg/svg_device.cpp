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

}  // namespace

SvgDevice::SvgDevice(ByteSink& sink, int width, int height)
    : markup_(sink, width, height), width_(width), height_(height)
{
}

SvgDevice::SvgDevice(std::unique_ptr<ByteSink> sink, int width, int height)
    : ownedSink_(std::move(sink)), markup_(*ownedSink_, width, height), width_(width), height_(height)
{
}

void SvgDevice::penSelected(HPEN, const LOGPEN& pen)
{
    flushLine();
    state_.pen = pen;
}

void SvgDevice::clipSelected(HRGN, const std::optional<RECT>& box)
{
    flushLine();
    std::optional<RECT> clip;
    if (box) {
        const RECT ordered{std::min(box->left, box->right), std::min(box->top, box->bottom),
                           std::max(box->left, box->right), std::max(box->top, box->bottom)};
        // A clip holding the whole picture cuts nothing (the program's reset).
        if (ordered.left > 0 || ordered.top > 0 || ordered.right < width_ || ordered.bottom < height_)
            clip = ordered;
    }
    markup_.setClip(clip);
}

Paint SvgDevice::strokePaint(Join join) const
{
    return Paint{std::nullopt, state_.pen.lopnColor, state_.penWidth(), join};
}

void SvgDevice::lineTo(POINT from, POINT to)
{
    if (!state_.drawsOutline() || (from.x == to.x && from.y == to.y)) return;
    const bool continues = !line_.empty() && line_.back().x == from.x && line_.back().y == from.y;
    if (!continues || line_.size() >= kMaxLinePoints) {
        flushLine();
        line_.push_back(from);
    }
    line_.push_back(to);
}

void SvgDevice::flushLine()
{
    if (line_.size() < 2) {
        line_.clear();
        return;
    }
    const Paint paint = strokePaint(Join::Round);
    if (state_.thinPen()) {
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

void SvgDevice::rectangle(const RECT& box)
{
    flushLine();
    if (const auto shape = vector::RectangleShape(box, state_)) markup_.rect(PaintOf(*shape), *shape);
}

void SvgDevice::ellipse(const RECT& box)
{
    flushLine();
    if (const auto shape = vector::EllipseShape(box, state_)) markup_.ellipse(PaintOf(*shape), *shape);
}

void SvgDevice::polygon(std::span<const POINT> corners)
{
    flushLine();
    const bool fills = state_.fills() && corners.size() >= 3;
    const bool outlines = state_.drawsOutline() && corners.size() >= 2;
    // The area has the corners as given; the outline runs through their
    // pixel centres, as the raster device strokes it.
    area_.clear();
    points_.clear();
    for (const POINT& corner : corners) {
        area_.push_back(vector::Point{double(corner.x), double(corner.y)});
        points_.push_back(vector::Centre(corner));
    }
    Paint paint = strokePaint(Join::Round);
    if (fills && outlines) {
        paint.fill = state_.brush.lbColor;
        markup_.polygon(paint, area_, points_);
    } else if (fills) {
        markup_.polygon(Paint{state_.brush.lbColor, std::nullopt, 1, Join::Miter}, area_);
    } else if (outlines) {
        markup_.polygon(paint, points_);
    }
}

void SvgDevice::polyline(std::span<const POINT> line)
{
    flushLine();
    if (!state_.drawsOutline() || line.size() < 2) return;
    vector::StrokeLine(line, state_.thinPen(), points_);
    markup_.polyline(strokePaint(Join::Round), points_);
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
