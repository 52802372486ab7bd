#pragma once
// The text of an SVG picture, written as the shapes come: one group per run
// of shapes painted alike, one clip path per clip, nothing kept but a write
// buffer. Shapes painted in one colour only (filled or stroked, not both)
// in a row become the parts of one path: one colour, opaque, so the order
// among them does not matter. Coordinates are device units: the picture
// is its size in px (one unit each, so its physical size is 96 units per
// inch) with a view box of the same size. Pure C++.

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "platform/gdi/byte_sink.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/vector/shape_writer.h"

namespace gdi::svg {

using vector::Join;
using vector::Paint;

class SvgMarkup final : public vector::ShapeWriter {
public:
    // Writes the opening of a picture `width` x `height` units.
    SvgMarkup(ByteSink& sink, int width, int height);

    void setClip(const std::optional<RECT>& box) override;
    void rect(const Paint& paint, const vector::BoxShape& box) override;
    void ellipse(const Paint& paint, const vector::BoxShape& box) override;
    void polygon(const Paint& paint, std::span<const vector::Point> points) override;
    void polyline(const Paint& paint, std::span<const vector::Point> points) override;
    // Writes the closing tags too.
    bool finish() override;

private:
    void prepare(const Paint& paint);
    // Opens the path of a run of one-colour shapes, unless it is open.
    void preparePart(const Paint& paint);
    void closePath();
    void closeClip();
    void closePaint();
    void number(double value);
    void attribute(const char* name, double value);
    void color(COLORREF value);
    void points(std::span<const vector::Point> points);
    void flushIfFull();

    ByteSink& sink_;
    std::string buffer_;
    bool failed_ = false;
    bool finished_ = false;
    std::optional<RECT> wantedClip_;
    std::optional<RECT> openClip_;    // the clip group open now, if any
    std::optional<RECT> lastClipPath_;  // the last clip path defined
    std::size_t clipPaths_ = 0;
    std::optional<Paint> openPaint_;  // the paint group open now, if any
    bool pathOpen_ = false;           // a run's path element is open
};

}  // namespace gdi::svg
