#pragma once
// Test support: the program-start state of every layer, each layer's one
// reset composed here and nowhere else. The window layer (platform/user)
// has its own, ResetWindowLayer, which its tests call where they make and
// tear down windows.
//
// The functions are inline, so a test program that calls only
// ResetProgramState need not link the layers above the document.

#include "bars/bars_state.h"
#include "document/document.h"
#include "platform/kernel/global_memory.h"
#include "print/print_settings.h"
#include "render/render_state.h"
#include "tests/support/program_state.h"

// The memory blocks' test hooks, the document and its scheme table, as
// the program starts; then currentKind Bar, as start-up sets it before the
// window exists.
inline void ResetProgramState()
{
    ResetGlobalMemoryHooks();
    ResetDocumentState();
    currentKind = ChartKind::Bar;
}

// That, the drawing state (no key press ever waits, the fast paths on with
// their storage freed) and the bars' generator.
inline void ResetRenderingState()
{
    ResetProgramState();
    ResetRenderState();
    ResetBarsState();
}

// All that, and the print settings.
inline void ResetPrintingState()
{
    ResetRenderingState();
    ResetPrintState();
}
