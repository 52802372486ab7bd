#pragma once
// What a vector picture format writes for the shapes of vector_shapes.h:
// the SVG markup and the PDF page content each take the same calls, so one
// picture device (picture_device.h) works out the geometry for both. Pure
// C++.

#include <optional>
#include <span>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/vector/vector_shapes.h"

namespace gdi::vector {

enum class Join { Miter, Round };

// How a shape is painted: its inside, then its stroke along the outline
// (flat ends).
struct Paint {
    std::optional<COLORREF> fill;
    std::optional<COLORREF> stroke;
    int strokeWidth = 1;
    Join join = Join::Miter;
    bool operator==(const Paint&) const = default;
};

class ShapeWriter {
public:
    virtual ~ShapeWriter() = default;

    // Later shapes are cut to the box (corners in order, right and bottom
    // edge left out); none: not cut.
    virtual void setClip(const std::optional<RECT>& box) = 0;

    virtual void rect(const Paint& paint, const BoxShape& box) = 0;
    virtual void ellipse(const Paint& paint, const BoxShape& box) = 0;
    // Closed; its inside filled in alternate (even-odd) mode.
    virtual void polygon(const Paint& paint, std::span<const Point> corners) = 0;
    // Open; stroked only.
    virtual void polyline(const Paint& paint, std::span<const Point> points) = 0;

    // Writes the end of the picture and the rest of the buffer; false when
    // any write failed. Nothing is written after.
    virtual bool finish() = 0;
};

}  // namespace gdi::vector
