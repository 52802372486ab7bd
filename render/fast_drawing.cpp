/*
 * Sizes the thread count for a batch and cuts the visible box into bands.
 */
#include "render/fast_drawing.h"

#include "platform/kernel/parallel_work.h"

#include <algorithm>

int FastDrawingThreads(int64_t work, int64_t perThread)
{
    if (FastDrawing.threads > 0)
        return FastDrawing.threads;
    // At 20000 a thread, 50000 shapes ask for 2 threads; no work still gives 1.
    return static_cast<int>(std::clamp<int64_t>(work / std::max<int64_t>(perThread, 1), 1, AvailableProcessors()));
}

std::vector<gdi::raster::Box> PixelColumnBands(const gdi::raster::Box& visible, int threads, int narrowest)
{
    const int width = std::max(visible.right - visible.left, 0);
    const int count = std::clamp(width / std::max(narrowest, 1), 1, std::max(threads, 1));
    std::vector<gdi::raster::Box> bands;
    bands.reserve(static_cast<std::size_t>(count));
    // Neighbours compute their shared edge alike, leaving no gap: 100 columns in 3 bands cut at 33
    // and 66.
    for (int k = 0; k < count; ++k)
        bands.push_back(gdi::raster::Box{visible.left + width * k / count, visible.top,
                                         visible.left + width * (k + 1) / count, visible.bottom});
    return bands;
}
