#pragma once
// The four point markers. Each is one drawing call about (x, y), markerSize
// units across, into DrawContext.hdc with whatever pen and brush are
// selected; none of them selects anything. The call each makes is a value
// (MarkerCall), so that the fast path into pixels draws exactly the shape
// the routine would.

#include "platform/gdi/gdi_types.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

enum class MarkerShape { Rectangle, Ellipse, Polygon };

// One marker as its drawing call takes it: a box, or a polygon's points.
struct MarkerCall {
    MarkerShape shape = MarkerShape::Ellipse;
    RECT box{};
    std::array<POINT, 11> points{};
    std::size_t pointCount = 0;

    std::span<const POINT> outline() const { return std::span<const POINT>(points.data(), pointCount); }
};

// The calls of the four markers.
MarkerCall CircleMarker(int16_t x, int16_t y, int16_t markerSize);
MarkerCall SquareMarker(int16_t x, int16_t y, int16_t markerSize);
// Apex up.
MarkerCall TriangleMarker(int16_t x, int16_t y, int16_t markerSize);
// Five points, one of them up.
MarkerCall StarMarker(int16_t x, int16_t y, int16_t markerSize);

// Makes the call: Ellipse, Rectangle or Polygon into DrawContext.hdc.
void DrawMarkerCall(const MarkerCall& call);

// Each marker drawn: DrawMarkerCall of its call.
void DrawCircleMarker(int16_t x, int16_t y, int16_t markerSize);
void DrawSquareMarker(int16_t x, int16_t y, int16_t markerSize);
void DrawTriangleMarker(int16_t x, int16_t y, int16_t markerSize);
void DrawStarMarker(int16_t x, int16_t y, int16_t markerSize);

// Where the markers lie, as the calls above hold them: the box of a circle
// or square, the outlines of a triangle and a star (closed: the last point
// repeats the first).
RECT MarkerBox(int16_t x, int16_t y, int16_t markerSize);
std::array<POINT, 4> TriangleCorners(int16_t x, int16_t y, int16_t markerSize);
std::array<POINT, 11> StarOutline(int16_t x, int16_t y, int16_t markerSize);
