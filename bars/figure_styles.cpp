// The single-figure bar styles: Triangles, Pyramids, Upward Arrows and
// Hexagons, one filled figure (or a few faces) per bar.

#include "bars/bar_style_routines.h"
#include "bars/style_drawing.h"

#include <algorithm>

using namespace bar_drawing;

void DrawTriangle(int16_t L, int16_t T, int16_t R, int16_t B)
{
    const int16_t middle = Low16(L + R) / 2;
    DrawPolygon({Pt(L, B), Pt(R, B), Pt(middle, T), Pt(L, B)});
}

// Two faces meeting at the middle, the right one in the dark shade; the
// outer corners sit a quarter of the width above the zero line.
void DrawPyramid(int16_t L, int16_t T, int16_t R, int16_t B)
{
    const int16_t q = Low16(R - L) / 4;
    const int16_t m = Low16(L + R) / 2;
    SelectBrush(DrawContext.brush);
    DrawPolygon({Pt(L, B - q), Pt(m, B), Pt(m, T), Pt(L, B - q)});
    SelectBrush(DrawContext.darkBrush);
    DrawPolygon({Pt(m, B), Pt(m, T), Pt(R, B - q), Pt(m, B)});
}

// An arrow head half the width high on a shaft half the width wide; on a
// bar shorter than the head, the head's base sits on the zero line.
void DrawUpwardArrow(int16_t L, int16_t T, int16_t R, int16_t B)
{
    const int16_t h = Low16(R - L) / 2;
    const int16_t n = h / 2;
    const int16_t ym = Low16(T + h) < B ? Low16(T + h) : B;
    DrawPolygon({Pt(L, ym), Pt(Low16(L + R) / 2, T), Pt(R, ym), Pt(R - n, ym), Pt(R - n, B), Pt(L + n, B),
                 Pt(L + n, ym), Pt(L, ym)});
}

// A hexagonal column seen from slightly above: left face, front, the right
// face in the dark shade, and the top face reaching above the value.
void DrawHexagon(int16_t L, int16_t T, int16_t R, int16_t B)
{
    const int16_t w = Low16(R - L);
    const int16_t a = w / 3;
    const int16_t e = w / 4;
    const int16_t q = w / 8;
    const int16_t yq = std::min(B, Low16(T - q));
    const int16_t ye = std::min(B, Low16(T - e));
    DrawPolygon({Pt(L + a, B), Pt(L, B - q), Pt(L, yq), Pt(L + a, ye), Pt(L + a, B)});
    DrawRectangle(L + a, T - e, R - a + 1, B + 1);
    SelectBrush(DrawContext.darkBrush);
    DrawPolygon({Pt(R - a, B), Pt(R - a, ye), Pt(R, yq), Pt(R, B - q), Pt(R - a, B)});
    SelectBrush(DrawContext.brush);
    // The top face's first and last point are not limited by the zero line.
    DrawPolygon({Pt(L, T - q), Pt(L + a, T), Pt(R - a, T), Pt(R, yq), Pt(R - a, ye), Pt(L + a, ye), Pt(L, T - q)});
}
