#pragma once
// The four point markers. Each draws one marker about (x, y), markerSize
// units across, into DrawContext.hdc with whatever pen and brush are
// selected; none of them selects anything.

#include <cstdint>

void DrawCircleMarker(int16_t x, int16_t y, int16_t markerSize);
void DrawSquareMarker(int16_t x, int16_t y, int16_t markerSize);
// Apex up.
void DrawTriangleMarker(int16_t x, int16_t y, int16_t markerSize);
// Five points, one of them up.
void DrawStarMarker(int16_t x, int16_t y, int16_t markerSize);
