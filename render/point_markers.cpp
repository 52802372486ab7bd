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

void DrawCircleMarker(int16_t x, int16_t y, int16_t markerSize)
{
    const int h = markerSize / 2;
    Ellipse(DrawContext.hdc, Low16(x - h), Low16(y - h), Low16(x + h), Low16(y + h));
}

void DrawSquareMarker(int16_t x, int16_t y, int16_t markerSize)
{
    const int h = markerSize / 2;
    Rectangle(DrawContext.hdc, Low16(x - h), Low16(y - h), Low16(x + h), Low16(y + h));
}

void DrawTriangleMarker(int16_t x, int16_t y, int16_t markerSize)
{
    const int h = markerSize / 2;
    // The outline is closed explicitly: the last point repeats the first.
    const std::array<POINT, 4> corners{
        Offset(x, y, -h, h), Offset(x, y, 0, -h), Offset(x, y, h, h), Offset(x, y, -h, h)};
    Polygon(DrawContext.hdc, corners);
}

void DrawStarMarker(int16_t x, int16_t y, int16_t markerSize)
{
    const int h = markerSize / 2;
    const int q = h / 4;
    const int m = h / 2;
    const int t = (3 * h) / 4;
    // Clockwise from the tip of the left arm; the last point repeats the first.
    const std::array<POINT, 11> outline{
        Offset(x, y, -h, -q), Offset(x, y, -q, -q), Offset(x, y, 0, -h), Offset(x, y, q, -q),
        Offset(x, y, h, -q),  Offset(x, y, m, q),   Offset(x, y, t, h),  Offset(x, y, 0, m),
        Offset(x, y, -t, h),  Offset(x, y, -m, q),  Offset(x, y, -h, -q)};
    Polygon(DrawContext.hdc, outline);
}
