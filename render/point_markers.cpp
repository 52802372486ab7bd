/*
 * Derives each marker's geometry from its centre and size, then hands it to GDI. The circle and
 * the square share one box, while the triangle and the star pass closed outlines to Polygon.
 * Offsets are worked out as int and narrowed to 16 bits only when a corner is built.
 */
#include "render/point_markers.h"

#include "platform/gdi/gdi.h"
#include "render/coordinates.h"
#include "render/draw_context.h"

#include <array>

namespace {

// A point offset from the marker centre, kept as a 16-bit coordinate.
POINT Offset(int16_t x, int16_t y, int dx, int dy)
{
    return POINT{Low16(x + dx), Low16(y + dy)};
}

}  // namespace

RECT MarkerBox(int16_t x, int16_t y, int16_t markerSize)
{
    // Integer division drops an odd unit: size 7 gives h = 3 and a box 6 across, and size 1
    // collapses to the centre point.
    const int h = markerSize / 2;
    return RECT{Low16(x - h), Low16(y - h), Low16(x + h), Low16(y + h)};
}

std::array<POINT, 4> TriangleCorners(int16_t x, int16_t y, int16_t markerSize)
{
    const int h = markerSize / 2;
    // Bottom left, apex, bottom right and back again; y grows downward, so -h is the upper end.
    return {Offset(x, y, -h, h), Offset(x, y, 0, -h), Offset(x, y, h, h), Offset(x, y, -h, h)};
}

std::array<POINT, 11> StarOutline(int16_t x, int16_t y, int16_t markerSize)
{
    const int h = markerSize / 2;
    const int q = h / 4;
    const int m = h / 2;
    // Multiplying before dividing keeps precision: size 20 gives h = 10, q = 2, m = 5 and t = 30 /
    // 4 = 7, where 3 * q would give 6.
    const int t = (3 * h) / 4;
    // Clockwise from the tip of the left arm.
    return {Offset(x, y, -h, -q), Offset(x, y, -q, -q), Offset(x, y, 0, -h), Offset(x, y, q, -q),
            Offset(x, y, h, -q),  Offset(x, y, m, q),   Offset(x, y, t, h),  Offset(x, y, 0, m),
            Offset(x, y, -t, h),  Offset(x, y, -m, q),  Offset(x, y, -h, -q)};
}

void DrawCircleMarker(int16_t x, int16_t y, int16_t markerSize)
{
    const RECT box = MarkerBox(x, y, markerSize);
    Ellipse(DrawContext.hdc, box.left, box.top, box.right, box.bottom);
}

void DrawSquareMarker(int16_t x, int16_t y, int16_t markerSize)
{
    const RECT box = MarkerBox(x, y, markerSize);
    Rectangle(DrawContext.hdc, box.left, box.top, box.right, box.bottom);
}

void DrawTriangleMarker(int16_t x, int16_t y, int16_t markerSize)
{
    Polygon(DrawContext.hdc, TriangleCorners(x, y, markerSize));
}

void DrawStarMarker(int16_t x, int16_t y, int16_t markerSize)
{
    Polygon(DrawContext.hdc, StarOutline(x, y, markerSize));
}
