#pragma once

#include "platform/gdi/colorref.h"

#include <cstdint>

// Fills the rectangle between the corners (in any order), both corners
// included, in a solid colour without an outline.
void FillRectColor(int16_t left, int16_t top, int16_t right, int16_t bottom, COLORREF color);

struct FillCorners {
    int16_t left, top, right, bottom;
};

// FillRectColor(outer) where FillRectColor(inner) follows at once: the same
// objects made and selected, but where the fast drawing paths may paint the
// pixels themselves, only those outside the inner rectangle are set (the
// inner fill sets the others anyway). A chart's plot covers most of its
// window, so its background is not painted twice.
void FillRectColorAround(FillCorners outer, FillCorners inner, COLORREF color);
