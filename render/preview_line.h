#pragma once
// The line the line options dialog previews a style on: three segments of a
// series of four rows, each drawn with the row of its end, into
// DrawContext.hdc with whatever pen and brush are selected there.

#include <cstdint>

void DrawPreviewLine(int16_t style, int16_t thickness);
