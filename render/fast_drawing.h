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
    // The segments of thick simple lines painted back to front between two
    // key-press polls, in whole columns (at least one column a batch).
    int32_t lineSegmentsPerBatch = 1 << 20;
    // The bands of pixel columns those lines are painted in, each on a
    // thread of its own; 0: as many as there are processors to run them,
    // with no band narrower than a few dozen columns.
    int lineBands = 0;
};

extern FastDrawingSettings FastDrawing;
