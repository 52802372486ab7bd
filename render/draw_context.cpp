#include "render/draw_context.h"

#include "platform/gdi/gdi.h"

DrawingState DrawContext{};

void RestoreSavedObjects()
{
    if (DrawContext.recordingMetafile)
        return;
    SelectObject(DrawContext.hdc, DrawContext.savedBrush);
    SelectObject(DrawContext.hdc, DrawContext.savedPen);
}
