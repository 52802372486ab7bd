#pragma once
// Drawing into pixels may take faster paths than the call-for-call drawing a
// metafile records: the same pixels, fewer calls. They are on unless turned
// off; the tests turn them off to draw the reference the fast paths must
// equal, and the benchmarks to measure both.

#include "platform/gdi/direct_drawing.h"

#include <cstdint>
#include <vector>

struct FastDrawingSettings {
    bool enabled = true;
    // The plain bars painted back to front between two key-press polls, in
    // whole columns (at least one column a batch).
    int32_t barsPerBatch = 1 << 20;
    // The segments of thick simple lines painted back to front between two
    // key-press polls, in whole columns likewise.
    int32_t lineSegmentsPerBatch = 1 << 20;
    // The point markers painted back to front between two polls, in whole
    // columns likewise.
    int32_t markersPerBatch = 1 << 20;
    // The threads that paint a batch of markers or thick lines, each its
    // own band of pixel columns: 0, one per processor the process may run
    // on.
    int threads = 0;
};

extern FastDrawingSettings FastDrawing;

// The threads that paint a batch of `work` shapes: FastDrawing.threads when
// set, else one for each `perThread` shapes (below that, starting a thread
// costs more than it saves), at least one, at most one a processor.
int FastDrawingThreads(int64_t work, int64_t perThread);

// `visible` cut into bands of whole pixel columns side by side, one a
// thread: at most `threads` of them, none narrower than `narrowest`
// columns, and at least one.
std::vector<gdi::raster::Box> PixelColumnBands(const gdi::raster::Box& visible, int threads, int narrowest);
