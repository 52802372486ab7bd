#pragma once
// Drawing into pixels may take faster paths than the call-for-call drawing a
// metafile records: the same pixels, fewer calls. They are on unless turned
// off; the tests turn them off to draw the reference the fast paths must
// equal, and the benchmarks to measure both.

#include <cstdint>

struct FastDrawingSettings {
    bool enabled = true;
    // The plain bars painted back to front between two key-press polls, in
    // whole columns (at least one column a batch).
    int32_t barsPerBatch = 1 << 20;
    // The point markers painted back to front between two polls, in whole
    // columns likewise.
    int32_t markersPerBatch = 1 << 20;
    // The threads that paint a batch of markers, each its own band of
    // pixel columns: 0, one per processor the process may run on.
    int threads = 0;
};

extern FastDrawingSettings FastDrawing;
