#pragma once
// Turns the drawing calls into horizontal runs of pixels, so that the raster
// device sets exactly the pixels the drawing rules promise and no painting
// library's own line or fill rules leak through. A pixel (x, y) has its
// centre at (x + 0.5, y + 0.5); a filled shape covers the pixels whose
// centres lie inside it (left and top edges inside, right and bottom out).
// Pure C++: no Qt.

#include <algorithm>
#include <cstdint>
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

class SpanRasterizer {
public:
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
    std::vector<double> crossings_;  // reused: no allocation per shape
    std::vector<Vertex> vertices_;
};

}  // namespace gdi::raster
