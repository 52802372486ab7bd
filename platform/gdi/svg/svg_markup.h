#pragma once
// The text of an SVG picture, written as the shapes come: one group per run
// of shapes painted alike, one clip path per clip, nothing kept but a write
// buffer. Shapes painted in one colour only (filled or stroked, not both)
// in a row become the parts of one path: one colour, opaque, so the order
// among them does not matter. Coordinates are device units (the view box is the picture's size
// in units; its physical size is 96 units per inch). Pure C++.

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "platform/gdi/byte_sink.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/vector/vector_shapes.h"

namespace gdi::svg {

enum class Join { Miter, Round };

// How a shape is painted: its inside, then its stroke along the outline.
struct Paint {
    std::optional<COLORREF> fill;
    std::optional<COLORREF> stroke;
    int strokeWidth = 1;
    Join join = Join::Miter;
    bool operator==(const Paint&) const = default;
};

class SvgMarkup {
public:
    // Writes the opening of a picture `width` x `height` units.
    SvgMarkup(ByteSink& sink, int width, int height);

    // Later shapes are cut to the box (corners in order, right and bottom
    // edge left out); none: not cut.
    void setClip(const std::optional<RECT>& box);

    void rect(const Paint& paint, const vector::BoxShape& box);
    void ellipse(const Paint& paint, const vector::BoxShape& box);
    void polygon(const Paint& paint, std::span<const vector::Point> points);
    // A polygon filled through `area` and stroked along `outline` (which
    // differ: the stroke runs through pixel centres): both under the one
    // paint, so a run of them shares one group.
    void polygon(const Paint& paint, std::span<const vector::Point> area, std::span<const vector::Point> outline);
    void polyline(const Paint& paint, std::span<const vector::Point> points);

    // Writes the closing tags and the rest of the buffer; false when any
    // write failed. Nothing is written after.
    bool finish();

private:
    void prepare(const Paint& paint);
    // Opens the path of a run of one-colour shapes, unless it is open.
    void preparePart(const Paint& paint);
    void closePath();
    void closeClip();
    void closePaint();
    void number(double value);
    void millimetres(int units);
    void attribute(const char* name, double value);
    void color(COLORREF value);
    void points(std::span<const vector::Point> points);
    void polygonElement(std::span<const vector::Point> points, const char* paintAttribute);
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
