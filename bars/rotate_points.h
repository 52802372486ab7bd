#pragma once
// Turning a small shape about the centre of its bounding box, in the
// fixed-point arithmetic of the drawing code (sine and cosine scaled by 4096).

#include "platform/gdi/gdi_types.h"

#include <cstdint>
#include <span>

// Rotates the points in place by `degrees` about the centre of their
// bounding box; with y growing downward a positive angle turns clockwise.
void RotatePoints(std::span<POINT> points, int16_t degrees);
