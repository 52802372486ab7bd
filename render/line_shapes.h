#pragma once
// The filled shapes thick lines are made of. Thick lines are never drawn with
// wide pens: each builder works out one polygon in device units and fills it
// with a single Polygon call into DrawContext.hdc, with whatever pen and brush
// are selected. None of them creates, selects or deletes an object.
//
// The builders follow one fixed floating-point recipe, because its truncated
// results decide which pixels a chart covers:
//   - the direction angle is atan2(dy, dx) + AngleOffset, summed in double
//     precision; ThickSegment, TaperedSegment and ArrowSegment round that sum
//     once to a 32-bit float (widened again for sin and cos), SegmentOffset
//     keeps it in double;
//   - an offset is sin or cos of that angle times half the width, truncated
//     toward zero;
//   - ArrowSegment's length is the double square root rounded to a float.
// A zero-length segment has no direction: ThickSegment, TaperedSegment and
// ArrowSegment draw nothing for it and SegmentOffset gives no offset.

#include <array>
#include <cstdint>
#include <optional>

#include "platform/gdi/gdi_types.h"

// Added to every direction angle. It is deliberately not pi: the small
// difference makes several offsets come out one unit short of half the width.
constexpr double AngleOffset = 3.1417;

struct SegmentOffsetPair {
    int16_t ox = 0;
    int16_t oy = 0;
    friend constexpr bool operator==(const SegmentOffsetPair&, const SegmentOffsetPair&) = default;
};

// Half of width w, perpendicular to P1-P2 (the diamonds' side corners).
// Draws nothing.
SegmentOffsetPair SegmentOffset(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t w);

// The quadrilateral of width w along P1-P2; horizontal and vertical segments
// get exact offsets of half the width.
void ThickSegment(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t w);

// What ThickSegment fills, without filling it: its offset either side of
// P1-P2 (nothing for a point, which it leaves out), and the corners of the
// quadrilateral with offset o1 at P1 and o2 at P2, closed back to the first.
std::optional<SegmentOffsetPair> ThickSegmentOffset(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t w);
std::array<POINT, 5> QuadrilateralCorners(int16_t x1, int16_t y1, int16_t x2, int16_t y2, SegmentOffsetPair o1,
                                          SegmentOffsetPair o2);

// The quadrilateral that is w1 wide at P1 and w2 wide at P2.
void TaperedSegment(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t w1, int16_t w2);
// Its corners, closed back to the first; nothing for a point.
std::optional<std::array<POINT, 5>> TaperedCorners(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t w1,
                                                   int16_t w2);

// A shaft of width w from P1 that ends in an arrow head whose tip is P2: a
// 16-unit head about 8 wide for narrow shafts, else a head 4 half-widths long
// and twice as wide as the shaft.
void ArrowSegment(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t w);
// Its corners, closed back to the first; nothing for a point.
std::optional<std::array<POINT, 8>> ArrowCorners(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t w);
