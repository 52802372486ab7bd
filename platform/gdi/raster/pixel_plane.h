#pragma once
// The 32-bit pixels of an image as rows of words, and the one store loop the
// raster device fills every box through. Charts are mostly tall boxes one to
// three pixels wide (millions of bars in a large document), so narrow boxes
// get loops of their own: one store a row down a precomputed row pointer,
// instead of a general fill per row. Pure C++: no Qt.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/gdi/raster/large_fill.h"
#include "platform/gdi/raster/span_rasterizer.h"

namespace gdi::raster {

// Sets `count` words from `first` on. Whole rows of a window or a bitmap
// (the background of every chart) are the widest fills: they go out eight
// words at a time, in two 16-byte stores, which a plain word loop does not
// compile to at the optimisation level of a distribution's build.
inline void FillWords(uint32_t* first, std::size_t count, uint32_t pixel)
{
    using Group = uint32_t __attribute__((vector_size(16)));
    const Group group = {pixel, pixel, pixel, pixel};
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        std::memcpy(first + i, &group, sizeof group);
        std::memcpy(first + i + 4, &group, sizeof group);
    }
    for (; i < count; ++i) first[i] = pixel;
}

class PixelPlane {
public:
    PixelPlane(uint32_t* origin, std::size_t wordsPerLine) : origin_(origin), wordsPerLine_(wordsPerLine) {}

    // Sets the pixels of `box`, which must lie inside the plane and not be
    // empty.
    void fill(const Box& box, uint32_t pixel) const
    {
        uint32_t* const first = origin_ + static_cast<std::size_t>(box.top) * wordsPerLine_ + static_cast<std::size_t>(box.left);
        const auto height = static_cast<std::size_t>(box.bottom - box.top);
        const std::size_t stride = wordsPerLine_;
        switch (box.right - box.left) {
        case 1:
            for (std::size_t y = 0; y < height; ++y) first[y * stride] = pixel;
            return;
        case 2:
            for (std::size_t y = 0; y < height; ++y) first[y * stride] = first[y * stride + 1] = pixel;
            return;
        case 3:
            for (std::size_t y = 0; y < height; ++y)
                first[y * stride] = first[y * stride + 1] = first[y * stride + 2] = pixel;
            return;
        default: {
            const auto width = static_cast<std::size_t>(box.right - box.left);
            if (width * height >= kLargeFillPixels) {
                FillLargeBox(first, width, height, stride, pixel);
                return;
            }
            for (std::size_t y = 0; y < height; ++y) FillWords(first + y * stride, width, pixel);
        }
        }
    }

    // Sets pixels x0 to x1 - 1 of row y, which must lie inside the plane.
    void fillRow(int y, int x0, int x1, uint32_t pixel) const
    {
        FillWords(origin_ + static_cast<std::size_t>(y) * wordsPerLine_ + static_cast<std::size_t>(x0),
                  static_cast<std::size_t>(x1 - x0), pixel);
    }

private:
    uint32_t* origin_;
    std::size_t wordsPerLine_;
};

}  // namespace gdi::raster
