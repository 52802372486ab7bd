#pragma once
// The previews of the chart options dialogs, drawn at fixed pixel positions
// of the dialog's client area through GetDC, with the real style routines
// and the shared DrawContext (keyboard polling off while they draw). A style
// outside the kind's table (-1: no selection) draws no style, only the
// preview's background.

#include "platform/user/user_types.h"

#include <cstdint>

// A row of markers of that size at y 290, from x 20 while x < 320.
void DrawPointPreview(HWND dialog, int16_t style, int16_t markerSize);
// A line through four rows, its three segments at that thickness.
void DrawLinePreview(HWND dialog, int16_t style, int16_t thickness);
// A red and a green bar on one base line, in a white square.
void DrawBarPreview(HWND dialog, int16_t style);
