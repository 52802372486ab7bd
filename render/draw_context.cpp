/*
 * Puts the saved brush and pen back; both must have been saved beforehand.
 */
#include "render/draw_context.h"

#include "platform/gdi/gdi.h"

void RestoreSavedObjects()
{
    if (DrawContext.recordingMetafile)
        return;
    SelectObject(DrawContext.hdc, DrawContext.savedBrush);
    SelectObject(DrawContext.hdc, DrawContext.savedPen);
}
