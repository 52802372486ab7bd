#include "bars/rotate_points.h"

#include "render/coordinates.h"

#include <algorithm>
#include <cmath>

namespace {

// The angle conversion has always used this value, not the exact pi.
constexpr double kPi = 3.1417;
constexpr int kFixedPointShift = 12;  // sine and cosine times 4096
constexpr double kFixedPointOne = 1 << kFixedPointShift;

}  // namespace

void RotatePoints(std::span<POINT> points, int16_t degrees)
{
    int16_t minX = 32000, minY = 32000, maxX = -32000, maxY = -32000;
    for (const POINT& point : points) {
        minX = std::min(minX, point.x);
        maxX = std::max(maxX, point.x);
        minY = std::min(minY, point.y);
        maxY = std::max(maxY, point.y);
    }
    const int16_t cx = Low16(Low16(minX + maxX) / 2);
    const int16_t cy = Low16(Low16(minY + maxY) / 2);
    const double angle = degrees * kPi / 180;
    const int32_t sn = TruncateToCoordinate(std::sin(angle) * kFixedPointOne);
    const int32_t cs = TruncateToCoordinate(std::cos(angle) * kFixedPointOne);
    for (POINT& point : points) {
        const int32_t dx = point.x - cx;
        const int32_t dy = point.y - cy;
        // >> on a negative value is an arithmetic shift: it rounds toward minus infinity.
        point.x = Low16(cx + ((cs * dx - sn * dy) >> kFixedPointShift));
        point.y = Low16(cy + ((sn * dx + cs * dy) >> kFixedPointShift));
    }
}
