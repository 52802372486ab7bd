/*
 * Turns a marker's centre and size into a box or a list of points, wraps that in a MarkerCall, and
 * makes the GDI call from the value. Each shape takes the same way: its geometry function, then
 * BoxCall or PolygonCall, then the one switch in DrawMarkerCall. Offsets are fractions of half the
 * size in integer arithmetic, so odd sizes round down. Only the drawing step uses shared state,
 * DrawContext.hdc, which must be set before it.
 */
#include "render/point_markers.h"

#include "platform/gdi/gdi.h"
#include "render/coordinates.h"
#include "render/draw_context.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace {

// A point offset from the marker centre, kept as a 16-bit coordinate.
POINT Offset(int16_t x, int16_t y, int dx, int dy)
{
    // The sum is made in int, so it cannot overflow before Low16 brings it back to 16 bits.
    return POINT{Low16(x + dx), Low16(y + dy)};
}

}  // namespace

RECT MarkerBox(int16_t x, int16_t y, int16_t markerSize)
{
    // Sizes 8 and 9 both give h = 4 and a box 8 units wide; sizes 0 and 1 give an empty box.
    const int h = markerSize / 2;
    return RECT{Low16(x - h), Low16(y - h), Low16(x + h), Low16(y + h)};
}

std::array<POINT, 4> TriangleCorners(int16_t x, int16_t y, int16_t markerSize)
{
    const int h = markerSize / 2;
    return {Offset(x, y, -h, h), Offset(x, y, 0, -h), Offset(x, y, h, h), Offset(x, y, -h, h)};
}

std::array<POINT, 11> StarOutline(int16_t x, int16_t y, int16_t markerSize)
{
    const int h = markerSize / 2;
    // For size 16, h = 8, q = 2, m = 4 and t = 6: the upper tip is at (0, -8), the right foot at
    // (6, 8) and the notch between the feet at (0, 4).
    const int q = h / 4;
    const int m = h / 2;
    const int t = (3 * h) / 4;
    // Clockwise from the tip of the left arm.
    return {Offset(x, y, -h, -q), Offset(x, y, -q, -q), Offset(x, y, 0, -h), Offset(x, y, q, -q),
            Offset(x, y, h, -q),  Offset(x, y, m, q),   Offset(x, y, t, h),  Offset(x, y, 0, m),
            Offset(x, y, -t, h),  Offset(x, y, -m, q),  Offset(x, y, -h, -q)};
}

namespace {

MarkerCall BoxCall(MarkerShape shape, int16_t x, int16_t y, int16_t markerSize)
{
    MarkerCall call;
    call.shape = shape;
    call.box = MarkerBox(x, y, markerSize);
    return call;
}

template <std::size_t N>
MarkerCall PolygonCall(const std::array<POINT, N>& outline)
{
    // An outline longer than the points array stops the build here instead of being copied past
    // its end.
    static_assert(N <= std::tuple_size_v<decltype(MarkerCall::points)>);
    MarkerCall call;
    call.shape = MarkerShape::Polygon;
    std::copy(outline.begin(), outline.end(), call.points.begin());
    // A triangle fills 4 of the 11 places; the count keeps the zero points behind them out of
    // outline().
    call.pointCount = N;
    return call;
}

}  // namespace

MarkerCall CircleMarker(int16_t x, int16_t y, int16_t markerSize)
{
    return BoxCall(MarkerShape::Ellipse, x, y, markerSize);
}

MarkerCall SquareMarker(int16_t x, int16_t y, int16_t markerSize)
{
    return BoxCall(MarkerShape::Rectangle, x, y, markerSize);
}

MarkerCall TriangleMarker(int16_t x, int16_t y, int16_t markerSize)
{
    return PolygonCall(TriangleCorners(x, y, markerSize));
}

MarkerCall StarMarker(int16_t x, int16_t y, int16_t markerSize)
{
    return PolygonCall(StarOutline(x, y, markerSize));
}

void DrawMarkerCall(const MarkerCall& call)
{
    const RECT& box = call.box;
    switch (call.shape) {
    case MarkerShape::Ellipse: Ellipse(DrawContext.hdc, box.left, box.top, box.right, box.bottom); return;
    case MarkerShape::Rectangle: Rectangle(DrawContext.hdc, box.left, box.top, box.right, box.bottom); return;
    case MarkerShape::Polygon: Polygon(DrawContext.hdc, call.outline()); return;
    }
}

void DrawCircleMarker(int16_t x, int16_t y, int16_t markerSize) { DrawMarkerCall(CircleMarker(x, y, markerSize)); }
void DrawSquareMarker(int16_t x, int16_t y, int16_t markerSize) { DrawMarkerCall(SquareMarker(x, y, markerSize)); }
void DrawTriangleMarker(int16_t x, int16_t y, int16_t markerSize)
{
    DrawMarkerCall(TriangleMarker(x, y, markerSize));
}
void DrawStarMarker(int16_t x, int16_t y, int16_t markerSize) { DrawMarkerCall(StarMarker(x, y, markerSize)); }
