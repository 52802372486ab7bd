#pragma once
// The render layer's state, in static storage for the whole run: the
// drawing state every drawing routine shares (DrawContext), the switches of
// the fast paths into pixels (FastDrawing), and the storage those fast paths
// keep from one drawing to the next (FastPathStorage). docs/state.md says
// who writes each and when. The key-press hook the renderers poll is set
// through render/poll_for_abort.h.

#include "platform/gdi/gdi_types.h"
#include "render/line_bitmap_path.h"
#include "render/point_bitmap_path.h"

#include <cstdint>

// The device context drawn into, the pen and brush of the column or bar at
// hand, and the flags that steer a drawing.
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

// Drawing into pixels may take faster paths than the call-for-call drawing a
// metafile records: the same pixels, fewer calls. They are on unless turned
// off; the tests turn them off to draw the reference the fast paths must
// equal, and the benchmarks to measure both.
struct FastDrawingSettings {
    bool enabled = true;
    // The plain bars painted back to front between two key-press polls, in
    // whole columns (at least one column a batch).
    int32_t barsPerBatch = 1 << 20;
    // The segments of lines painted back to front between two key-press
    // polls, in whole columns likewise.
    int32_t lineSegmentsPerBatch = 1 << 20;
    // A hair line is painted back to front only where the plot's columns,
    // were they all like it, would set each pixel of the plot at least this
    // many times over (noise); below, the calls are sooner (a random walk).
    int32_t layeredHairOverdraw = 10;
    // The point markers painted back to front between two polls, in whole
    // columns likewise.
    int32_t markersPerBatch = 1 << 20;
    // The threads that paint a batch of markers or thick lines, each its
    // own band of pixel columns: 0, one per processor the process may run
    // on.
    int threads = 0;
};

extern FastDrawingSettings FastDrawing;

// The storage of the point and line fast paths (the bar fast path's is in
// bars/bars_state.h): kept between drawings, so that a window repainted
// again and again reuses it.
struct FastPathStorageOfRender {
    PointMarkerPainter points;
    ThickLinePainter lines;
};

extern FastPathStorageOfRender FastPathStorage;

// The layer as at program start: a zero drawing state, the fast paths on
// with their storage freed, and no key-press hook (so no key press ever
// waits).
void ResetRenderState();
