#include "platform/gdi/vector/vector_shapes.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/raster/span_rasterizer.h"
#include "platform/gdi/vector/geometry_rules.h"

namespace gdi::vector {

namespace {

struct Frame {
    raster::Box box;       // the call's box, corners in order
    raster::PenBand band;  // the pen's band across the border
};

std::optional<BoxShape> FilledShape(const raster::Box& box, COLORREF color)
{
    return BoxShape{double(box.left), double(box.top), double(box.right), double(box.bottom), color,
                    std::nullopt, 0};
}

// The border's centre line lies inside the box by half the difference of the
// band's inner and outer part: half a pixel for odd widths, one for even.
std::optional<BoxShape> StrokedShape(const Frame& frame, const PaintState& state)
{
    const double inset = (frame.band.inward - frame.band.outward) / 2.0;
    BoxShape shape{frame.box.left + inset, frame.box.top + inset, frame.box.right - inset,
                   frame.box.bottom - inset, std::nullopt, state.pen.lopnColor, state.penWidth()};
    if (state.fills()) shape.fill = state.brush.lbColor;
    return shape;
}

raster::Box Grown(const raster::Box& box, int by)
{
    return raster::Box{box.left - by, box.top - by, box.right + by, box.bottom + by};
}

bool FillsInPenColour(const PaintState& state)
{
    return state.fills() && state.brush.lbColor == state.pen.lopnColor;
}

}  // namespace

std::optional<BoxShape> RectangleShape(const RECT& r, const PaintState& state)
{
    const Frame frame{raster::OrderedBox(r.left, r.top, r.right, r.bottom),
                      raster::PenBand::ForWidth(state.penWidth())};
    if (frame.box.empty()) return std::nullopt;
    if (!state.drawsOutline())
        return state.fills() ? FilledShape(frame.box, state.brush.lbColor) : std::nullopt;
    const raster::Box inner{frame.box.left + frame.band.inward, frame.box.top + frame.band.inward,
                            frame.box.right - frame.band.inward, frame.box.bottom - frame.band.inward};
    if (inner.empty() || FillsInPenColour(state))
        return FilledShape(Grown(frame.box, frame.band.outward), state.pen.lopnColor);
    return StrokedShape(frame, state);
}

std::optional<BoxShape> EllipseShape(const RECT& r, const PaintState& state)
{
    const Frame frame{raster::OrderedBox(r.left, r.top, r.right, r.bottom),
                      raster::PenBand::ForWidth(state.penWidth())};
    if (frame.box.empty()) return std::nullopt;
    if (!state.drawsOutline())
        return state.fills() ? FilledShape(frame.box, state.brush.lbColor) : std::nullopt;
    // The raster ring lies between the radii grown by the outer part of the
    // band and shrunk by its inner part; with no inner ellipse left it is
    // the whole outer ellipse.
    const double innerWidth = frame.box.right - frame.box.left - 2.0 * frame.band.inward;
    const double innerHeight = frame.box.bottom - frame.box.top - 2.0 * frame.band.inward;
    if (innerWidth <= 0 || innerHeight <= 0 || FillsInPenColour(state))
        return FilledShape(Grown(frame.box, frame.band.outward), state.pen.lopnColor);
    return StrokedShape(frame, state);
}

Point HalfPixelBack(POINT at, int dx, int dy)
{
    const int major = std::max(std::abs(dx), std::abs(dy));
    const Point centre = Centre(at);
    if (major == 0) return centre;
    return Point{centre.x - 0.5 * dx / major, centre.y - 0.5 * dy / major};
}

void StrokeLine(std::span<const POINT> points, bool thinPen, std::vector<Point>& line)
{
    line.clear();
    for (const POINT& point : points) line.push_back(Centre(point));
    if (!thinPen || points.size() < 2) return;
    line.front() = HalfPixelBack(points[0], points[1].x - points[0].x, points[1].y - points[0].y);
    const POINT& end = points.back();
    const POINT& beforeEnd = points[points.size() - 2];
    line.back() = HalfPixelBack(end, end.x - beforeEnd.x, end.y - beforeEnd.y);
}

Segment WideSegment(POINT from, POINT to, int width)
{
    const bool horizontal = from.y == to.y, vertical = from.x == to.x;
    if (!Rules().penEdgesOnPixelEdges || horizontal == vertical) return Segment{Centre(from), Centre(to)};
    // The raster band includes its top or left edge: an even band of
    // centre c covers the rows from c - w/2 (a pixel centre) on, so its
    // edges are the pixel edges half a pixel above and below c.
    const double side = width % 2 == 0 ? 0.5 : 0;
    Point start = HalfPixelBack(from, to.x - from.x, to.y - from.y);
    Point end = HalfPixelBack(to, to.x - from.x, to.y - from.y);
    if (horizontal) {
        start.y -= side;
        end.y -= side;
    } else {
        start.x -= side;
        end.x -= side;
    }
    return Segment{start, end};
}

bool FillHasArea(std::span<const POINT> corners)
{
    if (corners.size() < 3) return false;
    const POINT origin = corners[0];
    long long alongX = 0, alongY = 0;  // the first corner away from the origin, from it
    for (const POINT& corner : corners) {
        const long long dx = corner.x - origin.x, dy = corner.y - origin.y;
        if (alongX == 0 && alongY == 0) {
            alongX = dx;
            alongY = dy;
        } else if (dx * alongY - dy * alongX != 0) {
            return true;
        }
    }
    return false;
}

}  // namespace gdi::vector
