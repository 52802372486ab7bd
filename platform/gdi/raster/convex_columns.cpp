#include "platform/gdi/raster/convex_columns.h"

#include <algorithm>

namespace gdi::raster {

namespace {

int64_t FloorDivide(int64_t numerator, int64_t divisor)  // divisor > 0
{
    const int64_t quotient = numerator / divisor;
    return quotient - (numerator % divisor < 0 ? 1 : 0);
}

int64_t Cross(int64_t ax, int64_t ay, int64_t bx, int64_t by) { return ax * by - ay * bx; }

// Whether the polygon turns the same way at every corner and goes round
// once: the edges' vertical directions change sign exactly twice (a star
// that turns one way but winds twice changes them four times).
int Orientation(std::span<const POINT> corners)
{
    const std::size_t n = corners.size();
    int sign = 0;
    int verticalTurns = 0;
    int lastVertical = 0;
    int firstVertical = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const POINT& a = corners[i];
        const POINT& b = corners[(i + 1) % n];
        const POINT& c = corners[(i + 2) % n];
        const int64_t turn = Cross(b.x - a.x, b.y - a.y, c.x - b.x, c.y - b.y);
        const int turnSign = turn > 0 ? 1 : (turn < 0 ? -1 : 0);
        if (turnSign == 0 || (sign != 0 && turnSign != sign)) return 0;
        sign = turnSign;
        const int vertical = b.y > a.y ? 1 : (b.y < a.y ? -1 : 0);
        if (vertical == 0) continue;
        if (lastVertical != 0 && vertical != lastVertical) ++verticalTurns;
        if (firstVertical == 0) firstVertical = vertical;
        lastVertical = vertical;
    }
    if (lastVertical != firstVertical) ++verticalTurns;  // round the close
    return verticalTurns == 2 ? sign : 0;
}

}  // namespace

void ConvexColumns::Step::seek(int x)
{
    const int64_t numerator = base + slope * x;
    quotient = FloorDivide(numerator, divisor);
    remainder = numerator - quotient * divisor;
    slopeQuotient = FloorDivide(slope, divisor);
    slopeRemainder = slope - slopeQuotient * divisor;
}

// The edge from a to b of a polygon turning `orientation` (+1 or -1). The
// inside of an edge (dx, dy) from (ax, ay) is where
// orientation * (dx * (Y2 - 2ay) - dy * (X2 - 2ax)) > 0; the edges with
// orientation * dy < 0 bound it on the left, where the edge itself belongs
// to the polygon (>= 0), the others on the right, where it does not (>= 1).
// Level and upright edges bound it only at its top, bottom, left or right
// (a convex polygon has them nowhere else), which the box holds.
void ConvexColumns::addEdge(POINT a, POINT b, int orientation)
{
    const int64_t alpha = int64_t{orientation} * (b.x - a.x);
    const int64_t beta = int64_t{orientation} * (b.y - a.y);
    if (alpha == 0 || beta == 0) return;
    const int64_t least = beta > 0 ? 1 : 0;
    // Inside: 2 alpha y >= k(x), k(x) = k0 + 2 beta x.
    const int64_t k0 = least + beta * (1 - 2 * int64_t{a.x}) - alpha * (1 - 2 * int64_t{a.y});
    if (alpha > 0) {
        // y >= ceil(k / 2alpha) = floor((k + 2alpha - 1) / 2alpha)
        Step& step = lower_[lowerCount_++];
        step.base = k0 + 2 * alpha - 1;
        step.slope = 2 * beta;
        step.divisor = 2 * alpha;
    } else {
        // y <= floor(-k / -2alpha)
        Step& step = upper_[upperCount_++];
        step.base = -k0;
        step.slope = -2 * beta;
        step.divisor = -2 * alpha;
    }
}

ConvexColumns::Outline ConvexColumns::start(std::span<const POINT> points)
{
    // The distinct corners in order: a repeated corner adds no edge.
    std::array<POINT, kMaxCorners + 1> corners;
    std::size_t n = 0;
    if (points.size() < 3) return Outline::Empty;  // fillPolygon fills nothing
    for (const POINT& point : points) {
        if (n > 0 && point == corners[n - 1]) continue;
        if (n == corners.size()) return Outline::Refused;
        corners[n++] = point;
    }
    while (n > 1 && corners[n - 1] == corners[0]) --n;
    if (n > kMaxCorners) return Outline::Refused;
    const std::span<const POINT> polygon(corners.data(), n);

    bool collinear = true;
    for (std::size_t i = 2; i < n; ++i)
        collinear = collinear && Cross(polygon[1].x - polygon[0].x, polygon[1].y - polygon[0].y,
                                       polygon[i].x - polygon[0].x, polygon[i].y - polygon[0].y) == 0;
    // All on one line: at every row the crossings pair up on that line.
    if (collinear) return Outline::Empty;
    const int orientation = Orientation(polygon);
    if (orientation == 0) return Outline::Refused;

    left_ = right_ = polygon[0].x;
    top_ = bottom_ = polygon[0].y;
    lowerCount_ = upperCount_ = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const POINT& a = polygon[i];
        left_ = std::min<int>(left_, a.x);
        right_ = std::max<int>(right_, a.x);
        top_ = std::min<int>(top_, a.y);
        bottom_ = std::max<int>(bottom_, a.y);
        addEdge(a, polygon[(i + 1) % n], orientation);
    }
    return Outline::Convex;
}

}  // namespace gdi::raster
