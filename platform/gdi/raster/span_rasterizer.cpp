/*
 * Turns boxes, ellipses, polygons and lines into half-open pixel runs and hands them to a sink.
 * Curved and slanted outlines are worked out in doubles at each row's centre, and both ends of a
 * run are rounded by FirstCentreAtOrAfter, so shapes sharing an edge neither overlap nor leave a
 * gap. Wide lines become polygons and round joins become ellipses, so they follow the same rule.
 * Polygon edges and crossings live in members reused between calls, so a sink must not start
 * another polygon on the same rasterizer while it receives runs.
 */
#include "platform/gdi/raster/span_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace gdi::raster {

namespace {

// Sorts the few crossings of a row (two for a convex shape) in place.
void SortCrossings(std::vector<double>& crossings)
{
    if (crossings.size() > 8) {
        std::sort(crossings.begin(), crossings.end());
        return;
    }
    // Insertion sort: for so few values it needs little more than a comparison or two.
    for (std::size_t i = 1; i < crossings.size(); ++i) {
        const double value = crossings[i];
        std::size_t j = i;
        for (; j > 0 && crossings[j - 1] > value; --j) crossings[j] = crossings[j - 1];
        crossings[j] = value;
    }
}

// Nothing is clipped here; the sink's rows() has to drop rows outside its range, as the default
// one does.
void EmitRows(const Box& box, SpanSink& sink)
{
    sink.rows(box.top, box.bottom, box.left, box.right);
}

// Half-width of an ellipse row at vertical distance dy from its centre, or
// a negative value when the row misses it.
double HalfWidthAt(double dy, double radiusX, double radiusY)
{
    // A radius of zero or less means no ellipse at all. Callers rely on this to ask for a shape
    // without a hole, and it keeps the division below from meeting zero.
    if (radiusX <= 0 || radiusY <= 0) return -1;
    const double t = dy / radiusY;
    if (t <= -1 || t >= 1) return -1;
    return radiusX * std::sqrt(1 - t * t);
}

}  // namespace


// An even width puts the extra pixel inside: width 4 gives 1 outward and 3 inward, width 3 gives 1
// and 2.
PenBand PenBand::ForWidth(int width)
{
    const int pixels = std::max(width, 1);
    const int outward = (pixels - 1) / 2;
    return PenBand{outward, pixels - outward};
}

void SpanRasterizer::fillBox(const Box& box, SpanSink& sink)
{
    if (!box.empty()) EmitRows(box, sink);
}

void SpanRasterizer::frameBox(const Box& box, int penWidth, SpanSink& sink)
{
    if (box.empty()) return;
    const PenBand band = PenBand::ForWidth(penWidth);
    const Box outer{box.left - band.outward, box.top - band.outward, box.right + band.outward,
                    box.bottom + band.outward};
    const Box inner{box.left + band.inward, box.top + band.inward, box.right - band.inward,
                    box.bottom - band.inward};
    // The pen bands meet in the middle, so no hole is left: a box 4 high with pen 5 has its inner
    // top at 3 and its inner bottom at 1.
    if (inner.empty()) {
        EmitRows(outer, sink);
        return;
    }
    // Top and bottom take the full width, the sides only the rows between them, so no pixel is
    // given to the sink twice.
    EmitRows(Box{outer.left, outer.top, outer.right, inner.top}, sink);
    EmitRows(Box{outer.left, inner.bottom, outer.right, outer.bottom}, sink);
    EmitRows(Box{outer.left, inner.top, inner.left, inner.bottom}, sink);
    EmitRows(Box{inner.right, inner.top, outer.right, inner.bottom}, sink);
}

// Gives each row one run, or two around the hole when the inner radii are positive. For a 4 by 4
// box at the origin, row 0 has dy -1.5 and half width about 1.32, so the ends 0.68 and 3.32 round
// to the run [1, 3).
void SpanRasterizer::ellipseRows(double centreX, double centreY, double radiusX, double radiusY,
                                 int firstRow, int lastRow, SpanSink& sink, double innerRadiusX,
                                 double innerRadiusY)
{
    firstRow = std::max(firstRow, sink.firstRow);
    lastRow = std::min(lastRow, sink.lastRow);
    for (int y = firstRow; y <= lastRow; ++y) {
        const double dy = y + 0.5 - centreY;
        const double half = HalfWidthAt(dy, radiusX, radiusY);
        if (half < 0) continue;
        // Noted before rounding, and before an empty run is skipped, since a moved copy could
        // round to a run that is not empty.
        if (shiftCheck_) {
            shiftCheck_->note(centreX, -half);
            shiftCheck_->note(centreX, half);
        }
        const int x0 = FirstCentreAtOrAfter(centreX - half);
        const int x1 = FirstCentreAtOrAfter(centreX + half);
        if (x0 >= x1) continue;
        const double innerHalf = HalfWidthAt(dy, innerRadiusX, innerRadiusY);
        if (shiftCheck_ && innerHalf >= 0) {
            shiftCheck_->note(centreX, -innerHalf);
            shiftCheck_->note(centreX, innerHalf);
        }
        const int hole0 = innerHalf < 0 ? x1 : FirstCentreAtOrAfter(centreX - innerHalf);
        const int hole1 = innerHalf < 0 ? x1 : FirstCentreAtOrAfter(centreX + innerHalf);
        // Reached with no hole in this row, where both ends were set to x1, or with a hole too
        // narrow to hold a pixel centre.
        if (hole0 >= hole1) {
            sink.span(y, x0, x1);
            continue;
        }
        if (x0 < hole0) sink.span(y, x0, hole0);
        if (hole1 < x1) sink.span(y, hole1, x1);
    }
}

void SpanRasterizer::fillEllipse(const Box& box, SpanSink& sink)
{
    if (box.empty()) return;
    ellipseRows((box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0,
                (box.right - box.left) / 2.0, (box.bottom - box.top) / 2.0, box.top,
                box.bottom - 1, sink, 0, 0);
}

void SpanRasterizer::frameEllipse(const Box& box, int penWidth, SpanSink& sink)
{
    if (box.empty()) return;
    const PenBand band = PenBand::ForWidth(penWidth);
    const double radiusX = (box.right - box.left) / 2.0;
    const double radiusY = (box.bottom - box.top) / 2.0;
    // With a thick pen an inner radius can fall to zero or below, which fills the ring solid.
    ellipseRows((box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0,
                radiusX + band.outward, radiusY + band.outward, box.top - band.outward,
                box.bottom - 1 + band.outward, sink, radiusX - band.inward, radiusY - band.inward);
}

void SpanRasterizer::fillPolygon(std::span<const POINT> points, SpanSink& sink)
{
    vertices_.clear();
    for (const POINT& point : points) vertices_.push_back(Vertex{double(point.x), double(point.y)});
    // The points sit in vertices_ while the other overload runs, so that one must leave vertices_
    // alone.
    fillPolygon(std::span<const Vertex>(vertices_), sink);
}

void SpanRasterizer::fillPolygon(std::span<const Vertex> vertices, SpanSink& sink)
{
    if (vertices.size() < 3) return;
    double minY = vertices[0].y, maxY = vertices[0].y;
    for (const Vertex& v : vertices) {
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    // The edges that are not level, worked out once for all rows.
    edges_.clear();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& a = vertices[i];
        // The last vertex joins back to the first, which closes the figure and makes the crossings
        // of a row come in pairs.
        const Vertex& b = vertices[i + 1 < vertices.size() ? i + 1 : 0];
        if (a.y == b.y) continue;
        edges_.push_back(Edge{a.x, a.y, b.x - a.x, b.y - a.y, std::min(a.y, b.y), std::max(a.y, b.y)});
    }
    const int first = std::max(FirstCentreAtOrAfter(minY), sink.firstRow);
    // The last row is the one whose centre lies above maxY: for maxY 4 that is row 3.
    const int last = std::min(FirstCentreAtOrAfter(maxY) - 1, sink.lastRow);
    for (int y = first; y <= last; ++y) {
        const double centre = y + 0.5;
        crossings_.clear();
        for (const Edge& edge : edges_) {
            // Half-open in y, so a vertex shared by two edges counts once.
            if (centre < edge.top || centre >= edge.bottom) continue;
            // Kept apart from edge.x because the shift check needs the part that does not change
            // when the shape moves. An edge from (0, 0) to (4, 8) has run 2.5 * 4 / 8 = 1.25 in
            // row 2.
            const double run = (centre - edge.y) * edge.dx / edge.dy;
            if (shiftCheck_) shiftCheck_->note(edge.x, run);
            crossings_.push_back(edge.x + run);
        }
        SortCrossings(crossings_);
        // Alternate mode: inside between the first and second crossing, the
        // third and fourth, and so on.
        for (std::size_t i = 0; i + 1 < crossings_.size(); i += 2) {
            const int x0 = FirstCentreAtOrAfter(crossings_[i]);
            const int x1 = FirstCentreAtOrAfter(crossings_[i + 1]);
            if (x0 < x1) sink.span(y, x0, x1);
        }
    }
}

void SpanRasterizer::thinLine(POINT from, POINT to, SpanSink& sink)
{
    // Consecutive pixels on one row go out as one span.
    if (from.x == to.x) {
        // A vertical line (every grid line of a chart): one pixel a row, all
        // of one run, given to the sink in one call.
        if (from.y == to.y) return;
        // The pixel of `to` stays out in both directions: from y 5 up to y 2 gives top 3 and
        // bottom 6, rows 3 to 5.
        const int top = to.y > from.y ? from.y : to.y + 1, bottom = to.y > from.y ? to.y : from.y + 1;
        const int first = std::max(top, sink.firstRow), last = std::min(bottom - 1, sink.lastRow);
        if (first <= last) sink.rows(first, last + 1, from.x, from.x + 1);
        return;
    }
    int runY = from.y, runMin = from.x, runMax = from.x;
    auto flush = [&] {
        if (runY >= sink.firstRow && runY <= sink.lastRow) sink.span(runY, runMin, runMax + 1);
    };
    // The first pixel walked is `from`, which the run already holds, so it flushes nothing; the
    // last run is still open when the walk ends and needs the flush after it.
    WalkThinLine(from, to, [&](int x, int y) {
        if (y == runY) {
            runMin = std::min(runMin, x);
            runMax = std::max(runMax, x);
            return;
        }
        flush();
        runY = y;
        runMin = runMax = x;
    });
    flush();
}

void SpanRasterizer::wideLine(POINT from, POINT to, int width, SpanSink& sink)
{
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    if (length == 0) return;
    const double ux = dx / length, uy = dy / length;
    const double half = width / 2.0;
    // A hair past the start and a hair short of the end, so that the pixel
    // of `from` is always in and the pixel of `to` always out, whichever way
    // the line runs.
    constexpr double kHair = 1e-6;
    // Both ends move back along the line by the hair. From (0, 0) to (10, 0) the quad spans x
    // 0.499999 to 10.499999, so the centre 0.5 is in and 10.5 is out: pixels 0 to 9.
    const Vertex start{from.x + 0.5 - ux * kHair, from.y + 0.5 - uy * kHair};
    const Vertex end{to.x + 0.5 - ux * kHair, to.y + 0.5 - uy * kHair};
    const double nx = -uy * half, ny = ux * half;
    const Vertex quad[4] = {{start.x + nx, start.y + ny},
                            {end.x + nx, end.y + ny},
                            {end.x - nx, end.y - ny},
                            {start.x - nx, start.y - ny}};
    fillPolygon(std::span<const Vertex>(quad), sink);
}

void SpanRasterizer::disc(POINT centre, int width, SpanSink& sink)
{
    const double radius = width / 2.0;
    // The row range may reach past the disc, as ellipseRows skips rows that miss it: width 3 at y
    // 0 asks for rows -1 to 2 and sets -1 to 1.
    ellipseRows(centre.x + 0.5, centre.y + 0.5, radius, radius,
                static_cast<int>(std::floor(centre.y + 0.5 - radius)),
                static_cast<int>(std::ceil(centre.y + 0.5 + radius)), sink, 0, 0);
}

}  // namespace gdi::raster
