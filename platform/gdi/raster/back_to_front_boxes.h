#pragma once
// Paints a run of filled, optionally framed boxes back to front: the last box
// of the run first, each earlier one only where no later one covers it, so
// that every pixel is set once and ends as painting the boxes front to back
// would leave it. That is exact only while the boxes' covered rows in each
// pixel column stay one interval: every box of a run must reach one row
// boundary (its top at or above it, its bottom at or below it), as the bars
// of a chart all reach the zero line. Pure C++: no Qt.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/raster/direct_pixels.h"
#include "platform/gdi/raster/span_rasterizer.h"

namespace gdi::raster {

class BackToFrontBoxes {
public:
    // Starts a run over the pixels: nothing covered yet. Every box of the
    // run must have top <= boundary <= bottom.
    void start(const DirectPixels& pixels, int boundary);

    // Paints `box` under every box painted since start(): the box filled
    // with `fill`, and its border pixels set to `frame` when that differs
    // (the one-pixel frame a Rectangle call draws inside its box).
    // Inline: a large chart paints millions of boxes, most of them
    // already covered by later ones.
    void paintUnder(const Box& box, uint32_t fill, uint32_t frame)
    {
        if (box.empty()) return;
        const int first = std::max(box.left, visibleLeft_);
        const int last = std::min(box.right, visibleRight_);
        for (int x = first; x < last;) {
            const auto k = static_cast<std::size_t>(x - visibleLeft_);
            const int top = coveredTop_[k], bottom = coveredBottom_[k];
            if (box.top >= top && box.bottom <= bottom) {  // hidden here
                ++x;
                continue;
            }
            // The columns beside it that later boxes cover alike take the
            // same rows: painted together, row by row.
            int end = x + 1;
            while (end < last && coveredTop_[k + static_cast<std::size_t>(end - x)] == top &&
                   coveredBottom_[k + static_cast<std::size_t>(end - x)] == bottom)
                ++end;
            paintColumns(x, end, box, fill, frame, top, bottom);
            std::fill(coveredTop_.begin() + static_cast<std::ptrdiff_t>(k),
                      coveredTop_.begin() + static_cast<std::ptrdiff_t>(k) + (end - x), std::min(top, box.top));
            std::fill(coveredBottom_.begin() + static_cast<std::ptrdiff_t>(k),
                      coveredBottom_.begin() + static_cast<std::ptrdiff_t>(k) + (end - x),
                      std::max(bottom, box.bottom));
            x = end;
        }
    }

private:
    // The rows of `box` in pixel columns [left, right) outside the rows
    // [top, bottom) that later boxes cover there.
    void paintColumns(int left, int right, const Box& box, uint32_t fill, uint32_t frame, int top, int bottom);
    // Rows [top, bottom) of those columns, each row with one store run.
    void paintRows(int left, int right, int top, int bottom, const Box& box, uint32_t fill, uint32_t frame);

    const DirectPixels* pixels_ = nullptr;
    int visibleLeft_ = 0;
    int visibleRight_ = 0;
    // Per visible pixel column, the rows [top, bottom) later boxes cover.
    std::vector<int> coveredTop_;
    std::vector<int> coveredBottom_;
};

}  // namespace gdi::raster
