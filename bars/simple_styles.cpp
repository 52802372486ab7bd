// The plain bar figures: Simple Bars, the block (Three Dimensional Bars),
// the tube and the ladder. The block and the tube are also the elements of
// the stack styles, so they poll the keyboard themselves.

#include "bars/bar_style_routines.h"
#include "bars/style_drawing.h"
#include "render/poll_for_abort.h"

using namespace bar_drawing;

// Rectangle leaves out the right and bottom edge: the + 1 takes them in.
void DrawSimpleBar(int16_t L, int16_t T, int16_t R, int16_t B)
{
    DrawRectangle(L, T, R + 1, B + 1);
}

// A front face with a top and a side face in the dark shade, seen from the
// upper right; the top face rises d above the value.
void DrawBlock(int16_t L, int16_t T, int16_t R, int16_t B)
{
    const int16_t d = Low16(R - L) / 4;
    SelectBrush(DrawContext.brush);
    DrawRectangle(L, T, R - d + 1, B + 1);
    SelectBrush(DrawContext.darkBrush);
    DrawPolygon({Pt(L, T), Pt(L + d, T - d), Pt(R, T - d), Pt(R - d, T), Pt(L, T)});
    DrawPolygon({Pt(R - d, T), Pt(R, T - d), Pt(R, B - d), Pt(R - d, B), Pt(R - d, T)});
    PollForAbort();
}

// A cylinder: bottom cap, body without outline, the two sides, top cap.
void DrawTube(int16_t L, int16_t T, int16_t R, int16_t B)
{
    const int16_t k = Low16(R - L) / 4 / 2;
    DrawEllipse(L, B - k, R, B + k + 1);  // reaches R, not R + 1
    SelectStock(NULL_PEN);
    DrawRectangle(L, T, R + 1, B + 1);
    SelectPen(DrawContext.pen);
    DrawLine(L, T, L, B + 1);
    DrawLine(R, T, R, B + 1);
    DrawEllipse(L, T - k, R + 1, T + k + 1);
    PollForAbort();
}

// Two rails a quarter of the width each, rungs one width apart from the
// zero line up, then the outline drawn as lines.
void DrawLadder(int16_t L, int16_t T, int16_t R, int16_t B)
{
    const int16_t w = Low16(R - L);
    const int16_t a = w / 4;
    // A bar without width has no rungs: the rung step would be 0.
    const bool hasRungs = w > 0;
    SelectStock(NULL_PEN);
    DrawRectangle(L, T, L + a + 1, B + 1);
    DrawRectangle(R - a, T, R + 1, B + 1);
    for (int32_t y = B - w; hasRungs && y > T; y -= w)
        DrawRectangle(L, y, R + 1, y + a + 1);

    SelectPen(DrawContext.pen);
    DrawLine(L, T, L, B + 1);
    DrawLine(R, T, R, B + 1);
    DrawLine(L, B, L + a + 1, B);
    DrawLine(R - a, B, R + 1, B);
    DrawLine(L, T, L + a + 1, T);
    DrawLine(R - a, T, R + 1, T);

    int32_t y = B - w;
    for (; hasRungs && y > T; y -= w) {
        MoveTo(DrawContext.hdc, Low16(L + a), Low16(y + w));
        LineOnTo(L + a, y + a);
        LineOnTo(R - a, y + a);
        LineOnTo(R - a, y + w + 1);
        DrawLine(L + a, y, R - a, y);
    }
    // The inner edges of the rails above the highest rung.
    DrawLine(L + a, T, L + a, y + w + 1);
    DrawLine(R - a, T, R - a, y + w + 1);
}
