#pragma once
// Test support: the program-start state of the layers above the document,
// each layer's own reset composed with ResetProgramState. A test includes
// this only when its program links those layers.

#include "bars/bar_chart.h"
#include "print/print_job.h"
#include "render/draw_context.h"
#include "tests/support/program_state.h"

// The document, the drawing state (no key press ever waits) and the bar
// styles' generator.
inline void ResetRenderingState()
{
    ResetProgramState();
    ResetDrawingState();
    ResetRandom();
}

// All that, and the print settings.
inline void ResetPrintingState()
{
    ResetRenderingState();
    ResetPrintSettings();
}
