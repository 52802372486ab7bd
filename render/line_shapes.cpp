#include "render/line_shapes.h"

#include "platform/gdi/gdi.h"
#include "render/coordinates.h"
#include "render/draw_context.h"

#include <array>
#include <cmath>

namespace {

int16_t HalfWidth(int16_t w) { return static_cast<int16_t>(w >> 1); }

// The direction of (dx, dy) turned by AngleOffset, rounded once to a float:
// the precision the shapes have always been computed in.
double FloatDirection(int16_t dy, int16_t dx)
{
    const float angle = static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)) + AngleOffset);
    return static_cast<double>(angle);
}

SegmentOffsetPair OffsetAt(double angle, int16_t half)
{
    return {TruncateToCoordinate(std::sin(angle) * half), TruncateToCoordinate(std::cos(angle) * half)};
}

POINT At(int32_t x, int32_t y) { return POINT{Low16(x), Low16(y)}; }

template <std::size_t N>
void Fill(const std::array<POINT, N>& points)
{
    Polygon(DrawContext.hdc, points.data(), static_cast<int>(N));
}

void FillQuadrilateral(int16_t x1, int16_t y1, int16_t x2, int16_t y2, SegmentOffsetPair o1, SegmentOffsetPair o2)
{
    Fill(QuadrilateralCorners(x1, y1, x2, y2, o1, o2));
}

}  // namespace

std::array<POINT, 5> QuadrilateralCorners(int16_t x1, int16_t y1, int16_t x2, int16_t y2, SegmentOffsetPair o1,
                                          SegmentOffsetPair o2)
{
    return {
        At(x1 - o1.ox, y1 + o1.oy),
        At(x2 - o2.ox, y2 + o2.oy),
        At(x2 + o2.ox, y2 - o2.oy),
        At(x1 + o1.ox, y1 - o1.oy),
        At(x1 - o1.ox, y1 + o1.oy),
    };
}

SegmentOffsetPair SegmentOffset(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t w)
{
    const int16_t dx = Low16(x1 - x2);
    const int16_t dy = Low16(y1 - y2);
    if (dx == 0 && dy == 0)
        return {};
    // Unlike the filled shapes, the diamonds' offset keeps the angle in double.
    const double angle = std::atan2(static_cast<double>(dy), static_cast<double>(dx)) + AngleOffset;
    return OffsetAt(angle, HalfWidth(w));
}

std::optional<SegmentOffsetPair> ThickSegmentOffset(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t w)
{
    const int16_t h = HalfWidth(w);
    const int16_t dx = Low16(x1 - x2);
    const int16_t dy = Low16(y1 - y2);
    if (dx != 0 && dy != 0)
        return OffsetAt(FloatDirection(dy, dx), h);
    if (dx != 0)
        return SegmentOffsetPair{0, h};  // horizontal: exact, without the angle's error
    if (dy != 0)
        return SegmentOffsetPair{h, 0};  // vertical
    return std::nullopt;  // a point has no direction to be thick across
}

void ThickSegment(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t w)
{
    if (const std::optional<SegmentOffsetPair> offset = ThickSegmentOffset(x1, y1, x2, y2, w))
        FillQuadrilateral(x1, y1, x2, y2, *offset, *offset);
}

std::optional<std::array<POINT, 5>> TaperedCorners(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t w1,
                                                   int16_t w2)
{
    const int16_t dx = Low16(x1 - x2);
    const int16_t dy = Low16(y1 - y2);
    if (dx == 0 && dy == 0)
        return std::nullopt;
    // No exact cases here: horizontal and vertical tapers take the angle too.
    const double angle = FloatDirection(dy, dx);
    return QuadrilateralCorners(x1, y1, x2, y2, OffsetAt(angle, HalfWidth(w1)), OffsetAt(angle, HalfWidth(w2)));
}

void TaperedSegment(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t w1, int16_t w2)
{
    if (const auto corners = TaperedCorners(x1, y1, x2, y2, w1, w2))
        Fill(*corners);
}

std::optional<std::array<POINT, 8>> ArrowCorners(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t w)
{
    const int16_t h = HalfWidth(w);
    // Towards the head, the opposite order to the other builders.
    const int16_t dx = Low16(x2 - x1);
    const int16_t dy = Low16(y2 - y1);
    if (dx == 0 && dy == 0)
        return std::nullopt;  // no direction, and the head would divide by a zero length
    const double angle = FloatDirection(dy, dx);
    const SegmentOffsetPair shaft = OffsetAt(angle, h);
    const double length = static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));

    // a: the head's half width; b: from P1 to the middle of the head's base.
    SegmentOffsetPair a;
    int16_t bx = 0;
    int16_t by = 0;
    if (h < 4) {
        a = OffsetAt(angle, 4);
        bx = TruncateToCoordinate(dx - dx * 16.0 / length);
        by = TruncateToCoordinate(dy - dy * 16.0 / length);
    } else {
        a = {Low16(2 * shaft.ox), Low16(2 * shaft.oy)};
        bx = TruncateToCoordinate(dx - static_cast<double>(dx) * h * 4 / length);
        by = TruncateToCoordinate(dy - static_cast<double>(dy) * h * 4 / length);
    }
    const int32_t baseX = x1 + bx;
    const int32_t baseY = y1 + by;
    return std::array<POINT, 8>{
        At(x1 + shaft.ox, y1 - shaft.oy),
        At(x1 - shaft.ox, y1 + shaft.oy),
        At(baseX - shaft.ox, baseY + shaft.oy),
        At(baseX - a.ox, baseY + a.oy),
        POINT{x2, y2},
        At(baseX + a.ox, baseY - a.oy),
        At(baseX + shaft.ox, baseY - shaft.oy),
        At(x1 + shaft.ox, y1 - shaft.oy),
    };
}

void ArrowSegment(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t w)
{
    if (const auto corners = ArrowCorners(x1, y1, x2, y2, w))
        Fill(*corners);
}
