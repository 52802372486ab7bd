#pragma once
// The fast paths into pixels share these rules; their switches
// (FastDrawing) are in render/render_state.h.

#include "platform/gdi/direct_drawing.h"
#include "render/render_state.h"

#include <cstdint>
#include <vector>

// The threads that paint a batch of `work` shapes: FastDrawing.threads when
// set, else one for each `perThread` shapes (below that, starting a thread
// costs more than it saves), at least one, at most one a processor.
int FastDrawingThreads(int64_t work, int64_t perThread);

// `visible` cut into bands of whole pixel columns side by side, one a
// thread: at most `threads` of them, none narrower than `narrowest`
// columns, and at least one.
std::vector<gdi::raster::Box> PixelColumnBands(const gdi::raster::Box& visible, int threads, int narrowest);
