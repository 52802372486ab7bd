/*
 * Keeps the one state the renderers share; they restore the replaced objects through it before
 * deleting their own.
 */
#include "render/draw_context.h"

#include "platform/gdi/gdi.h"
#include "render/fast_drawing.h"
#include "render/poll_for_abort.h"

DrawingState DrawContext{};

void RestoreSavedObjects()
{
    if (DrawContext.recordingMetafile)
        return;
    SelectObject(DrawContext.hdc, DrawContext.savedBrush);
    SelectObject(DrawContext.hdc, DrawContext.savedPen);
}

void ResetDrawingState()
{
    // Only forgets the handles; nothing here deletes their objects.
    DrawContext = DrawingState{};
    FastDrawing = FastDrawingSettings{};
    SetKeyPressWaiting(nullptr);
}
