/*
 * Holds one replaceable hook and calls it only while pollKeyboard is on, so other drawings skip
 * the check.
 */
#include "render/poll_for_abort.h"

#include "render/draw_context.h"

namespace {
KeyPressWaiting keyPressWaiting = nullptr;
}

void SetKeyPressWaiting(KeyPressWaiting hook) { keyPressWaiting = hook; }

void PollForAbort()
{
    if (DrawContext.pollKeyboard && keyPressWaiting && keyPressWaiting())
        DrawContext.abortDrawing = 1;
}
