#pragma once

#include "platform/gdi/colorref.h"

#include <cstdint>

// Fills the rectangle between the corners (in any order), both corners
// included, in a solid colour without an outline; false when no brush could
// be made (nothing is drawn then).
bool FillRectColor(int16_t left, int16_t top, int16_t right, int16_t bottom, COLORREF color);

struct FillCorners {
    int16_t left, top, right, bottom;
};

// FillRectColor(outer, outerColor), then FillRectColor(inner, innerColor):
// the same objects made and selected, but where the fast drawing paths may
// paint the pixels themselves, the outer colour is set only outside the
// inner rectangle (the inner fill sets the others). A chart's plot covers
// most of its window, so its background is not painted twice.
void FillRectColorAndInside(FillCorners outer, COLORREF outerColor, FillCorners inner, COLORREF innerColor);
