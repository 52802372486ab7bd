#pragma once
// How the drawing calls look as vector shapes, so that a vector picture (SVG,
// PDF, a printer page) covers the pixels the raster device sets: a box's
// right and bottom edge left out, a pen band of the raster's width on the
// same side of the border, a one-pixel line that leaves out its last pixel.
// A pixel (x, y) is the square from (x, y) to (x + 1, y + 1). Pure C++.

#include <optional>
#include <span>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/objects/paint_state.h"

namespace gdi::vector {

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// A rectangle or an ellipse inscribed in the box, filled and then stroked
// along its border (a band `strokeWidth` wide centred on it); either part
// may be missing.
struct BoxShape {
    double left = 0, top = 0, right = 0, bottom = 0;
    std::optional<COLORREF> fill;
    std::optional<COLORREF> stroke;
    int strokeWidth = 0;
};

// Nothing when the call draws nothing. A frame that leaves no inside, or
// one in the fill's own colour, becomes one filled shape of the outer size.
std::optional<BoxShape> RectangleShape(const RECT& box, const PaintState& state);
std::optional<BoxShape> EllipseShape(const RECT& box, const PaintState& state);

// The centre line of a stroke through the points (pixel centres). With a
// one-pixel pen the first point moves back half a pixel along its segment's
// major axis and so does the last, so the stroke covers the first pixel
// whole and leaves the last pixel out, as LineTo and Polyline do. Wider pens
// run from centre to centre with flat ends, as the raster device draws them.
void StrokeLine(std::span<const POINT> points, bool thinPen, std::vector<Point>& line);

// The centre line of one segment of a wide pen, stroked with flat ends, so
// that it covers the pixels of the raster device's band: a band `width`
// pixels across centred on the pixel centres, from the pixel of `from` to
// the pixel of `to` left out. A horizontal or vertical segment gets its
// ends and sides on pixel edges (its centre line on a pixel edge for an
// even width), where the band's edges would fall on pixel centres and so
// on each reader's own tie-breaking; slanted ones run centre to centre.
struct Segment {
    Point from, to;
};
Segment WideSegment(POINT from, POINT to, int width);

// Whether the corners enclose any area: not when they all lie on one line,
// where the raster device sets no pixel but some readers paint a line.
bool FillHasArea(std::span<const POINT> corners);

// The pixel centre of a point.
inline Point Centre(POINT point) { return Point{point.x + 0.5, point.y + 0.5}; }

// The centre of `at` moved half a pixel against the direction (dx, dy),
// measured along its major axis: where a one-pixel stroke in that direction
// must start to cover `at` whole, or end to leave it out.
Point HalfPixelBack(POINT at, int dx, int dy);

}  // namespace gdi::vector
