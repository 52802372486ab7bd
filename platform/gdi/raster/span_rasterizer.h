#pragma once
// Turns the drawing calls into horizontal runs of pixels, so that the raster
// device sets exactly the pixels the drawing rules promise and no painting
// library's own line or fill rules leak through. A pixel (x, y) has its
// centre at (x + 0.5, y + 0.5); a filled shape covers the pixels whose
// centres lie inside it (left and top edges inside, right and bottom out).
// Pure C++: no Qt.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace gdi::raster {

// Receives the runs [x0, x1) of row y. Only rows in [firstRow, lastRow] are
// asked for, so huge shapes cost only what is visible.
class SpanSink {
public:
    virtual ~SpanSink() = default;
    virtual void span(int y, int x0, int x1) = 0;
    // The same run [x0, x1) in rows y0 to y1 - 1 (those asked for): boxes
    // and the sides of frames in one call, which a sink may fill faster
    // than row by row.
    virtual void rows(int y0, int y1, int x0, int x1)
    {
        const int last = std::min(y1 - 1, lastRow);
        for (int y = std::max(y0, firstRow); y <= last; ++y) span(y, x0, x1);
    }
    int firstRow = INT32_MIN;
    int lastRow = INT32_MAX;
};

// A box with its corners in order, in 32-bit units so that pen bands
// outside the 16-bit range cannot overflow.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return left >= right || top >= bottom; }
};

inline Box OrderedBox(int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    return Box{std::min<int>(left, right), std::min<int>(top, bottom), std::max<int>(left, right),
               std::max<int>(top, bottom)};
}

// The first pixel whose centre is at or right of x: ceil(x - 0.5) for every
// finite x within the int range. Truncation and one comparison: std::ceil is
// a slow sequence without SSE4.1, and this runs for both ends of every run.
inline int FirstCentreAtOrAfter(double x)
{
    const double v = x - 0.5;
    if (!(v > -0x1p30 && v < 0x1p30)) return static_cast<int>(std::ceil(v));
    const int truncated = static_cast<int>(v);
    return truncated + (v > truncated ? 1 : 0);
}

struct Vertex {
    double x = 0, y = 0;
};

// A pen band of `width` pixels runs along the border pixels of a box:
// (width - 1) / 2 of them outside the border, the rest inside. Width 0
// counts as 1.
struct PenBand {
    int outward = 0;
    int inward = 1;
    static PenBand ForWidth(int width);
};

// Whether the runs of a shape, worked out at one place, are the runs of the
// same shape moved by any whole number of pixels within the 16-bit range.
// A run's end is the first pixel centre at or right of base + offset, with
// base exact (a whole or half pixel) and offset the shape's own part (an
// ellipse row's half width, an edge's run from its start): moved, only base
// changes. The sum is exact when offset is a multiple of 2^-36, and else off
// by at most 2^-36, which moves no end unless the end lies that close to a
// pixel centre.
class ShiftCheck {
public:
    void note(double base, double offset)
    {
        const double scaled = offset * 0x1p36;  // exact: a power of two
        if (scaled == std::trunc(scaled)) return;
        const double end = base + offset - 0.5;
        if (std::fabs(end - std::round(end)) <= 0x1p-30) movable_ = false;
    }
    bool movable() const { return movable_; }

private:
    bool movable_ = true;
};

// The pixels of a one-pixel line from `from` up to but not including `to`,
// in order from `from`: Bresenham along the major axis, pixel(x, y) for
// each. Every drawing of such a line takes its pixels from here, whether
// as runs of rows or runs of columns, so no two can disagree.
template <class Pixel>
void WalkThinLine(POINT from, POINT to, Pixel&& pixel)
{
    const int dx = std::abs(to.x - from.x), dy = std::abs(to.y - from.y);
    const int stepX = to.x >= from.x ? 1 : -1, stepY = to.y >= from.y ? 1 : -1;
    const int steps = std::max(dx, dy);
    if (steps == 0) return;
    int x = from.x, y = from.y;
    pixel(x, y);
    const bool alongX = dx >= dy;
    const int major = alongX ? dx : dy, minor = alongX ? dy : dx;
    int error = major / 2;
    for (int i = 1; i < steps; ++i) {
        error -= minor;
        const bool stepMinor = error < 0;
        if (stepMinor) error += major;
        if (alongX) {
            x += stepX;
            if (stepMinor) y += stepY;
        } else {
            y += stepY;
            if (stepMinor) x += stepX;
        }
        pixel(x, y);
    }
}

// The pixels WalkThinLine gives, as runs of rows [top, bottom) of one pixel
// column x each: run(x, top, bottom) once for each column the line crosses
// (its x only ever steps one way, and its y too).
template <class Run>
void ThinLineColumns(POINT from, POINT to, Run&& run)
{
    if (from.x == to.x) {
        // Upright: one run, without a step per row.
        if (from.y < to.y) run(int{from.x}, int{from.y}, int{to.y});
        else if (from.y > to.y) run(int{from.x}, to.y + 1, from.y + 1);
        return;
    }
    int runX = from.x, first = from.y, last = from.y;
    bool started = false;
    WalkThinLine(from, to, [&](int x, int y) {
        if (started && x == runX) {
            last = y;
            return;
        }
        if (started) run(runX, std::min(first, last), std::max(first, last) + 1);
        started = true;
        runX = x;
        first = last = y;
    });
    if (started) run(runX, std::min(first, last), std::max(first, last) + 1);
}

class SpanRasterizer {
public:
    // While set, every run end worked out is noted in the check.
    void setShiftCheck(ShiftCheck* check) { shiftCheck_ = check; }

    void fillBox(const Box& box, SpanSink& sink);
    void frameBox(const Box& box, int penWidth, SpanSink& sink);
    void fillEllipse(const Box& box, SpanSink& sink);
    void frameEllipse(const Box& box, int penWidth, SpanSink& sink);
    // Even-odd fill of the closed figure through the vertices.
    void fillPolygon(std::span<const Vertex> vertices, SpanSink& sink);
    void fillPolygon(std::span<const POINT> points, SpanSink& sink);
    // One pixel wide, from `from` up to but not including `to`.
    void thinLine(POINT from, POINT to, SpanSink& sink);
    // `width` pixels wide, centred on the pixel centres, flat ends: the
    // pixel of `to` is left out.
    void wideLine(POINT from, POINT to, int width, SpanSink& sink);
    // The round join of wide lines: a disc of `width` pixels across.
    void disc(POINT centre, int width, SpanSink& sink);

private:
    void ellipseRows(double centreX, double centreY, double radiusX, double radiusY,
                     int firstRow, int lastRow, SpanSink& sink, double innerRadiusX,
                     double innerRadiusY);
    // An edge from (x, y) by (dx, dy), spanning rows top to bottom.
    struct Edge {
        double x, y, dx, dy, top, bottom;
    };
    ShiftCheck* shiftCheck_ = nullptr;
    std::vector<Edge> edges_;
    std::vector<double> crossings_;  // reused: no allocation per shape
    std::vector<Vertex> vertices_;
};

}  // namespace gdi::raster
