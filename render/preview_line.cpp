/*
 * Draws a fixed line through (20, 260), (120, 310), (220, 270) and (320, 250), setting the
 * DrawContext row fields before the segments that go with them and not restoring them.
 */
#include "render/preview_line.h"

#include "render/draw_context.h"
#include "render/line_chart.h"

void DrawPreviewLine(int16_t style, int16_t thickness)
{
    DrawContext.seriesRowCount = 4;
    DrawContext.currentRow = 1;
    DrawLineStyle(style, 20, 260, 120, 310, FirstSegment, thickness);
    DrawContext.currentRow = 2;
    DrawLineStyle(style, 120, 310, 220, 270, MiddleSegment, thickness);
    DrawContext.currentRow = 3;
    DrawLineStyle(style, 220, 270, 320, 250, LastSegment, thickness);
}
