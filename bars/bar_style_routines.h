#pragma once
// The routines behind the bar style table. Each draws one bar between left
// and right, from top (the value) to bottom (the zero line; top lies below it
// for a negative value), with the brush and pen the caller selected and the
// shading brushes of DrawContext. A routine may select those and the stock
// NULL_PEN and WHITE_BRUSH, and leaves its last selection in place; it
// creates no pen or brush (the shape stacks make clipping regions only).

#include <cstdint>

// One figure per bar.
void DrawSimpleBar(int16_t left, int16_t top, int16_t right, int16_t bottom);
void DrawBlock(int16_t left, int16_t top, int16_t right, int16_t bottom);  // Three Dimensional Bars
void DrawTube(int16_t left, int16_t top, int16_t right, int16_t bottom);
void DrawLadder(int16_t left, int16_t top, int16_t right, int16_t bottom);
void DrawTriangle(int16_t left, int16_t top, int16_t right, int16_t bottom);
void DrawPyramid(int16_t left, int16_t top, int16_t right, int16_t bottom);
void DrawUpwardArrow(int16_t left, int16_t top, int16_t right, int16_t bottom);
void DrawHexagon(int16_t left, int16_t top, int16_t right, int16_t bottom);

// Blocks or coins piled from the zero line up to the value.
void DrawStackedBlocks(int16_t left, int16_t top, int16_t right, int16_t bottom);
void DrawStackedOffsetBlocks(int16_t left, int16_t top, int16_t right, int16_t bottom);
void DrawRandomOffsetBlocks(int16_t left, int16_t top, int16_t right, int16_t bottom);
void DrawStackedCoins(int16_t left, int16_t top, int16_t right, int16_t bottom);
void DrawStackedOffsetCoins(int16_t left, int16_t top, int16_t right, int16_t bottom);
void DrawRandomOffsetCoins(int16_t left, int16_t top, int16_t right, int16_t bottom);

// Shapes repeated from the value down to the zero line, clipped there.
void DrawStackedCircles(int16_t left, int16_t top, int16_t right, int16_t bottom);
void DrawOverlappingCircles(int16_t left, int16_t top, int16_t right, int16_t bottom);
void DrawStackedSpheres(int16_t left, int16_t top, int16_t right, int16_t bottom);
void DrawStackedTriangles(int16_t left, int16_t top, int16_t right, int16_t bottom);
void DrawOverlappingTriangles(int16_t left, int16_t top, int16_t right, int16_t bottom);
void DrawStackedDiamonds(int16_t left, int16_t top, int16_t right, int16_t bottom);
void DrawThreeDimensionalDiamonds(int16_t left, int16_t top, int16_t right, int16_t bottom);
void DrawRotatingTriangles(int16_t left, int16_t top, int16_t right, int16_t bottom);
