#pragma once
// The four point markers. Each draws one marker about (x, y), markerSize
// units across, into DrawContext.hdc with whatever pen and brush are
// selected; none of them selects anything.

#include "platform/gdi/gdi_types.h"

#include <array>
#include <cstdint>

void DrawCircleMarker(int16_t x, int16_t y, int16_t markerSize);
void DrawSquareMarker(int16_t x, int16_t y, int16_t markerSize);
// Apex up.
void DrawTriangleMarker(int16_t x, int16_t y, int16_t markerSize);
// Five points, one of them up.
void DrawStarMarker(int16_t x, int16_t y, int16_t markerSize);

// Where the markers lie, as the routines above pass them to the drawing
// calls: the box of a circle or square, the outlines of a triangle and a
// star (closed: the last point repeats the first).
RECT MarkerBox(int16_t x, int16_t y, int16_t markerSize);
std::array<POINT, 4> TriangleCorners(int16_t x, int16_t y, int16_t markerSize);
std::array<POINT, 11> StarOutline(int16_t x, int16_t y, int16_t markerSize);
