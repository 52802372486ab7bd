#pragma once
// The pixels SpanRasterizer::fillPolygon sets for a convex polygon with
// whole-number corners, worked out down each pixel column instead of along
// each row: in every column they are one run of rows, and the run's ends
// step from column to column with integer arithmetic, no division per
// column. A thick line is mostly tall, narrow quadrilaterals: hundreds of
// rows, a dozen columns. Pure C++: no Qt.
//
// Why this is exact. fillPolygon sets pixel (x, y) when, at the row centre
// Y = y + 0.5, the half-pixel X = x + 0.5 lies at or right of the first
// crossing and left of the second: c0 <= X < c1. It computes an edge's
// crossing from its first corner (ax, ay) as ax + ((Y - ay) * dx) / dy in
// doubles. The exact value is ax + (2y + 1 - 2ay) * dx / (2dy), so its
// distance from X is a whole multiple of 1 / (2|dy|): either it is X
// exactly, or it is at least 1 / (2|dy|) >= 2^-17 away (16-bit corners
// make |dx|, |dy| < 2^16). In doubles, Y - ay and its product with dx are
// exact (half-integers below 2^34); the quotient is correctly rounded and
// lies within the edge's span (|q| <= |dx| < 2^16), so it is off by at
// most 2^-37, and the sum by at most 2^-36 more; when the exact crossing
// is X itself, the quotient X - ax is a representable half-integer, so
// both operations are exact. Either way every comparison of a computed
// crossing with a half-pixel comes out as it does for the exact value. And
// FirstCentreAtOrAfter(c) = ceil(c - 0.5) is only ever asked about a
// crossing that is a half-pixel (exact) or at least 2^-17 from one, where
// the subtraction's rounding cannot move the result past a whole number.
//
// So the pixels are the exact ones: row centres strictly between the
// lowest and highest corner (corners are whole, centres never meet them),
// and for a convex polygon that leaves, at each such Y, exactly one
// crossing edge on each side. The set is then the intersection of the
// edges' half-planes, left sides closed, right sides open, tested in
// integers on the doubled grid (X2 = 2x + 1, Y2 = 2y + 1).

#include <array>
#include <cstdint>
#include <span>

#include "platform/gdi/gdi_types.h"

namespace gdi::raster {

class ConvexColumns {
public:
    static constexpr std::size_t kMaxCorners = 8;

    enum class Outline {
        Refused,  // not a convex polygon (or too many corners): fill it row by row
        Empty,    // every corner on one line, or fewer than three: fills nothing
        Convex,   // the columns below are its pixels
    };

    // The polygon through `corners`, closed back to the first (which may be
    // repeated at the end).
    Outline start(std::span<const POINT> corners);

    // The pixel columns and rows that can hold pixels: [left, right) and
    // [top, bottom). Only after start() gave Convex.
    int left() const { return left_; }
    int right() const { return right_; }
    int top() const { return top_; }
    int bottom() const { return bottom_; }

    // visit(x, top, bottom) with the rows [top, bottom) the polygon sets in
    // pixel column x, for every column of [from, to) within [left, right);
    // top >= bottom where a column holds none (at a sharp corner).
    template <class Visit>
    void visit(int from, int to, Visit&& visit) const
    {
        from = from > left_ ? from : left_;
        to = to < right_ ? to : right_;
        if (from >= to) return;
        std::array<Step, kMaxCorners> lower = lower_, upper = upper_;
        for (std::size_t i = 0; i < lowerCount_; ++i) lower[i].seek(from);
        for (std::size_t i = 0; i < upperCount_; ++i) upper[i].seek(from);
        for (int x = from; x < to; ++x) {
            int64_t first = top_, end = bottom_;
            for (std::size_t i = 0; i < lowerCount_; ++i) {
                if (lower[i].quotient > first) first = lower[i].quotient;
                lower[i].next();
            }
            for (std::size_t i = 0; i < upperCount_; ++i) {
                if (upper[i].quotient + 1 < end) end = upper[i].quotient + 1;
                upper[i].next();
            }
            visit(x, static_cast<int>(first), static_cast<int>(end));
        }
    }

private:
    // floor((base + slope * x) / divisor) for divisor > 0, kept as a
    // quotient and a remainder in [0, divisor) and stepped one column on.
    struct Step {
        int64_t base = 0, slope = 0, divisor = 1;
        int64_t quotient = 0, remainder = 0, slopeQuotient = 0, slopeRemainder = 0;
        void seek(int x);
        void next()
        {
            quotient += slopeQuotient;
            remainder += slopeRemainder;
            if (remainder >= divisor) {
                remainder -= divisor;
                ++quotient;
            }
        }
    };
    void addEdge(POINT a, POINT b, int orientation);

    int left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
    std::array<Step, kMaxCorners> lower_{}, upper_{};
    std::size_t lowerCount_ = 0, upperCount_ = 0;
};

}  // namespace gdi::raster
