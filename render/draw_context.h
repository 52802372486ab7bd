#pragma once
// The drawing state every drawing routine shares: the device context drawn
// into, the pen and brush of the column or bar at hand, and the flags that
// steer a drawing.

#include "platform/gdi/gdi_types.h"

#include <cstdint>

struct DrawingState {
    HDC hdc;             // where every drawing call goes; not reset after drawing
    LOGBRUSH logBrush;   // filled before CreateBrushIndirect; only lbColor changes
    LOGPEN logPen;       // filled before CreatePenIndirect
    HBRUSH brush;        // fill of the current column or bar
    HPEN pen;            // outline of the current column or bar, or the grid pen
    HBRUSH savedBrush;   // what selecting brush replaced
    HPEN savedPen;       // what selecting pen replaced
    HBRUSH lightBrush;   // bar shading
    HBRUSH darkBrush;
    HBRUSH backBrush;
    int16_t currentRow = 0;      // the row a point or line renderer draws
    int16_t seriesRowCount = 0;  // rows of the series being drawn
    int16_t recordingMetafile = 0;  // 1: select nothing back (a recording)
    int16_t abortDrawing = 0;       // 1: a key press stops every renderer at its next row
    int16_t pollKeyboard = 0;       // enables PollForAbort
};

extern DrawingState DrawContext;

// A zero drawing state, the fast paths on and no key-press hook (so no key
// press ever waits), as at program start.
void ResetDrawingState();

// Selects the objects a routine replaced back into hdc, unless a metafile is
// being recorded, which never records such a re-selection.
void RestoreSavedObjects();
