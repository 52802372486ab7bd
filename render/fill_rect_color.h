#pragma once

#include "platform/gdi/colorref.h"

#include <cstdint>

// Fills the rectangle between the corners (in any order), both corners
// included, in a solid colour without an outline.
void FillRectColor(int16_t left, int16_t top, int16_t right, int16_t bottom, COLORREF color);
