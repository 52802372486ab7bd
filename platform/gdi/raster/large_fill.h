#pragma once
// The fill of a box far larger than a processor's caches (the background
// of a 16384 x 16384 bitmap is 1 GiB): its rows shared out over threads.
// Such a box is most often the first touch of new memory, whose pages the
// kernel clears as they are first written; side by side, those clears and
// the stores take a fraction of the time. Pure C++: no Qt.

#include <cstddef>
#include <cstdint>

namespace gdi::raster {

// From this many pixels up a fill is worth threads (32 MiB: a bitmap of
// about 3000 x 3000; a screen-sized one stays on the calling thread).
inline constexpr std::size_t kLargeFillPixels = std::size_t{1} << 23;

// Sets `width` words of each of `height` rows, `stride` words apart, from
// `first` on.
void FillLargeBox(uint32_t* first, std::size_t width, std::size_t height, std::size_t stride, uint32_t pixel);

}  // namespace gdi::raster
