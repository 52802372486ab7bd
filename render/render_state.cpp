/*
 * Defines the render layer's shared state objects and resets them together, along with the
 * key-press hook.
 */
#include "render/render_state.h"

#include "render/poll_for_abort.h"

DrawingState DrawContext{};
FastDrawingSettings FastDrawing{};
FastPathStorageOfRender FastPathStorage{};

void ResetRenderState()
{
    DrawContext = DrawingState{};
    FastDrawing = FastDrawingSettings{};
    FastPathStorage = FastPathStorageOfRender{};
    SetKeyPressWaiting(nullptr);
}
