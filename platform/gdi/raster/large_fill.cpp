#include "platform/gdi/raster/large_fill.h"

#include "platform/gdi/raster/pixel_plane.h"
#include "platform/kernel/parallel_work.h"

#include <algorithm>

namespace gdi::raster {

namespace {

// Past this many threads the memory, not the processors, sets the pace.
constexpr std::size_t kMostFillThreads = 8;
// Each thread a share of at least this many pixels.
constexpr std::size_t kFewestPixelsAThread = std::size_t{1} << 21;

}  // namespace

void FillLargeBox(uint32_t* first, std::size_t width, std::size_t height, std::size_t stride, uint32_t pixel)
{
    const std::size_t pixels = width * height;
    const std::size_t threads = std::clamp<std::size_t>(
        std::min({static_cast<std::size_t>(AvailableProcessors()), kMostFillThreads, pixels / kFewestPixelsAThread}),
        1, std::max<std::size_t>(height, 1));
    RunInParallel(threads, [&](std::size_t k) {
        const std::size_t top = height * k / threads, bottom = height * (k + 1) / threads;
        if (width == stride) {
            FillWords(first + top * stride, (bottom - top) * stride, pixel);
            return;
        }
        for (std::size_t y = top; y < bottom; ++y) FillWords(first + y * stride, width, pixel);
    });
}

}  // namespace gdi::raster
