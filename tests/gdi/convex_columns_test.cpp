// Convex polygons worked out down pixel columns: wherever a polygon is taken
// (not refused), its pixels must be exactly those fillPolygon sets row by
// row, for random quadrilaterals of every kind (crossed, concave,
// degenerate, repeated corners), the parallelograms of thick lines (never
// refused), polygons of up to eight corners, and long edges anywhere in the
// 16-bit range, where the crossings come closest to pixel centres.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/gdi/raster/convex_columns.h"
#include "platform/gdi/raster/span_rasterizer.h"

namespace {

using gdi::raster::ConvexColumns;

// The pixels of a window [left, left + size) x [top, top + size).
struct Window {
    int left, top, size;
    std::vector<bool> pixels = std::vector<bool>(static_cast<size_t>(size * size));
    void set(int x, int y)
    {
        if (x >= left && x < left + size && y >= top && y < top + size)
            pixels[static_cast<size_t>((y - top) * size + (x - left))] = true;
    }
};

class WindowSink final : public gdi::raster::SpanSink {
public:
    explicit WindowSink(Window& window) : window_(window)
    {
        firstRow = window.top;
        lastRow = window.top + window.size - 1;
    }
    void span(int y, int x0, int x1) override
    {
        for (int x = std::max(x0, window_.left); x < std::min(x1, window_.left + window_.size); ++x)
            window_.set(x, y);
    }

private:
    Window& window_;
};

std::string Describe(const std::vector<POINT>& corners)
{
    std::string text;
    for (const POINT& corner : corners)
        text += "(" + std::to_string(corner.x) + ", " + std::to_string(corner.y) + ") ";
    return text;
}

// Compares the two in the window; returns whether the polygon was refused.
bool ExpectSamePixels(const std::vector<POINT>& corners, int left, int top, int size)
{
    Window expected{left, top, size};
    WindowSink sink(expected);
    gdi::raster::SpanRasterizer rasterizer;
    rasterizer.fillPolygon(std::span<const POINT>(corners), sink);

    ConvexColumns shape;
    const ConvexColumns::Outline outline = shape.start(corners);
    if (outline == ConvexColumns::Outline::Refused)
        return true;
    Window actual{left, top, size};
    if (outline == ConvexColumns::Outline::Convex)
        shape.visit(left, left + size, [&](int x, int rowTop, int rowBottom) {
            EXPECT_TRUE(x >= left && x < left + size) << "column " << x << " outside the window";
            for (int y = rowTop; y < rowBottom; ++y)
                actual.set(x, y);
        });
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const size_t k = static_cast<size_t>(y * size + x);
            if (expected.pixels[k] != actual.pixels[k]) {
                ADD_FAILURE() << Describe(corners) << "pixel (" << left + x << ", " << top + y << ") is "
                              << (actual.pixels[k] ? "set" : "not set") << ", fillPolygon "
                              << (expected.pixels[k] ? "sets it" : "leaves it");
                return false;
            }
        }
    return false;
}

int16_t Coordinate(std::mt19937& random, int low, int high)
{
    return static_cast<int16_t>(std::uniform_int_distribution<int>(low, high)(random));
}

TEST(ConvexColumns, RandomQuadrilateralsAreTheirRowByRowPixelsOrRefused)
{
    std::mt19937 random(16);
    for (int k = 0; k < 30000; ++k) {
        // A small grid makes repeated corners, corners on one line and
        // crossed outlines common.
        const int span = k % 3 == 0 ? 4 : 20;
        std::vector<POINT> corners;
        for (int i = 0; i < 4; ++i)
            corners.push_back(POINT{Coordinate(random, 0, span), Coordinate(random, 0, span)});
        if (k % 2 == 0)
            corners.push_back(corners.front());  // closed as the thick lines close theirs
        ExpectSamePixels(corners, -1, -1, span + 3);
        if (HasFailure())
            return;
    }
}

TEST(ConvexColumns, PolygonsOfUpToEightCornersAreTheirRowByRowPixelsOrRefused)
{
    std::mt19937 random(8);
    int taken = 0;
    for (int k = 0; k < 20000; ++k) {
        std::vector<POINT> corners;
        const int count = 3 + k % 6;
        // Points round a circle, in order, make convex polygons; a few
        // swapped make others.
        const double turn = std::uniform_real_distribution<double>(0, 6.3)(random);
        for (int i = 0; i < count; ++i) {
            const double angle = turn + 6.2832 * i / count + std::uniform_real_distribution<double>(0, 0.5)(random);
            corners.push_back(POINT{static_cast<int16_t>(16 + std::lround(13 * std::cos(angle))),
                                    static_cast<int16_t>(16 + std::lround(11 * std::sin(angle)))});
        }
        if (k % 5 == 0)
            std::swap(corners[0], corners[1]);
        if (k % 7 == 0)
            std::reverse(corners.begin(), corners.end());
        taken += ExpectSamePixels(corners, -1, -1, 34) ? 0 : 1;
        if (HasFailure())
            return;
    }
    EXPECT_GT(taken, 10000) << "most of these are convex";
}

// P1 - o, P2 - o, P2 + o, P1 + o: what a thick line's segment fills.
std::vector<POINT> Parallelogram(POINT a, POINT b, int ox, int oy)
{
    const auto at = [](int x, int y) { return POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)}; };
    return {at(a.x - ox, a.y + oy), at(b.x - ox, b.y + oy), at(b.x + ox, b.y - oy), at(a.x + ox, a.y - oy),
            at(a.x - ox, a.y + oy)};
}

TEST(ConvexColumns, ParallelogramsAreNeverRefused)
{
    std::mt19937 random(4);
    for (int k = 0; k < 20000; ++k) {
        const POINT a{Coordinate(random, 8, 40), Coordinate(random, 8, 40)};
        const POINT b{Coordinate(random, 8, 40), Coordinate(random, 8, 40)};
        const std::vector<POINT> corners =
            Parallelogram(a, b, Coordinate(random, -8, 8), Coordinate(random, -8, 8));
        EXPECT_FALSE(ExpectSamePixels(corners, -1, -1, 50)) << Describe(corners) << "refused";
        if (HasFailure())
            return;
    }
}

// Edges thousands of units long cross the row centres at every fraction
// of a pixel a 16-bit slope makes; a window where the shape passes.
TEST(ConvexColumns, LongEdgesAnywhereInSixteenBitsAreTheirRowByRowPixels)
{
    std::mt19937 random(32);
    for (int k = 0; k < 3000; ++k) {
        const bool across = k % 2 == 0;  // from one end of the range to the other
        const int reach = across ? 32767 - 40 : 3000;
        const int centreX = across ? 0 : Coordinate(random, -29000, 29000);
        const int centreY = across ? 0 : Coordinate(random, -29000, 29000);
        const POINT a{Coordinate(random, centreX - reach, centreX + reach),
                      Coordinate(random, centreY - reach, centreY + reach)};
        const POINT b{Coordinate(random, centreX - reach, centreX + reach),
                      Coordinate(random, centreY - reach, centreY + reach)};
        const std::vector<POINT> corners =
            Parallelogram(a, b, Coordinate(random, -20, 20), Coordinate(random, -20, 20));
        // A window round a point along the segment.
        const double t = std::uniform_real_distribution<double>(0, 1)(random);
        const int x = static_cast<int>(a.x + t * (b.x - a.x)) - 24;
        const int y = static_cast<int>(a.y + t * (b.y - a.y)) - 24;
        EXPECT_FALSE(ExpectSamePixels(corners, x, y, 48));
        if (HasFailure())
            return;
    }
}

}  // namespace
