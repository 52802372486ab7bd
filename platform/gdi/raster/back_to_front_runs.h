#pragma once
// Paints runs of pixels back to front: the last run of a drawing first, each
// earlier one only where no later one covers it, so that every pixel is set
// once and ends as painting the runs front to back would leave it, whatever
// their colours. One bit per visible pixel remembers what is covered (a
// quarter of a megabyte for a full-HD bitmap, which stays in cache while the
// pixels, scattered over megabytes, would not). Pure C++: no Qt.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/raster/direct_pixels.h"
#include "platform/gdi/raster/span_rasterizer.h"

namespace gdi::raster {

class BackToFrontRuns {
public:
    // Starts over the visible area of the pixels: nothing covered yet.
    void start(const DirectPixels& pixels);

    // Paints run [x0, x1) of row y in `pixel` under every run painted since
    // start(), cut to the visible area. Inline: a large chart paints tens
    // of millions of runs, most of them covered already.
    void paintUnder(int y, int x0, int x1, uint32_t pixel)
    {
        if (y < visible_.top || y >= visible_.bottom) return;
        const int first = std::max(x0, visible_.left) - visible_.left;
        const int end = std::min(x1, visible_.right) - visible_.left;
        if (first >= end) return;
        uint64_t* covered = covered_.data() + static_cast<std::size_t>(y - visible_.top) * wordsPerRow_;
        uint32_t* row = pixels_->at(visible_.left, y);
        for (int word = first / 64; word * 64 < end; ++word) {
            const int from = std::max(first - word * 64, 0);
            const int to = std::min(end - word * 64, 64);
            const uint64_t run = (to - from == 64 ? ~uint64_t{0} : ((uint64_t{1} << (to - from)) - 1)) << from;
            uint64_t fresh = run & ~covered[word];
            covered[word] |= run;
            for (; fresh != 0; fresh &= fresh - 1)
                row[word * 64 + std::countr_zero(fresh)] = pixel;
        }
    }

private:
    const DirectPixels* pixels_ = nullptr;
    Box visible_;
    std::size_t wordsPerRow_ = 0;
    std::vector<uint64_t> covered_;
};

}  // namespace gdi::raster
