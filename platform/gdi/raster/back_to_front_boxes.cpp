#include "platform/gdi/raster/back_to_front_boxes.h"

namespace gdi::raster {

void BackToFrontBoxes::start(const DirectPixels& pixels, int boundary)
{
    pixels_ = &pixels;
    visibleLeft_ = pixels.visible().left;
    visibleRight_ = pixels.visible().right;
    const std::size_t width = static_cast<std::size_t>(std::max(0, pixels.visible().right - pixels.visible().left));
    // Empty intervals at the boundary: any box's rows joined to them stay
    // one interval.
    coveredTop_.assign(width, boundary);
    coveredBottom_.assign(width, boundary);
}

void BackToFrontBoxes::paintColumns(int left, int right, const Box& box, uint32_t fill, uint32_t frame, int top,
                                    int bottom)
{
    paintRows(left, right, box.top, std::min(box.bottom, top), box, fill, frame);
    paintRows(left, right, std::max(box.top, bottom), box.bottom, box, fill, frame);
}

// Rows [top, bottom) of pixel columns [left, right), a part of `box`: `fill`
// inside, `frame` on the box's border pixels when it differs (a box of two
// pixels or less across either way is all frame).
void BackToFrontBoxes::paintRows(int left, int right, int top, int bottom, const Box& box, uint32_t fill,
                                 uint32_t frame)
{
    const Box& visible = pixels_->visible();
    top = std::max(top, visible.top);
    bottom = std::min(bottom, visible.bottom);
    if (top >= bottom || left >= right) return;
    const bool framed = frame != fill;
    const bool allFrame = framed && (box.right - box.left <= 2 || box.bottom - box.top <= 2);
    const auto count = static_cast<std::size_t>(right - left);
    for (int y = top; y < bottom; ++y) {
        uint32_t* row = pixels_->at(left, y);
        if (allFrame || (framed && (y == box.top || y == box.bottom - 1))) {
            std::fill_n(row, count, frame);
            continue;
        }
        std::fill_n(row, count, fill);
        if (!framed) continue;
        if (box.left >= left && box.left < right) row[box.left - left] = frame;
        if (box.right - 1 >= left && box.right - 1 < right) row[box.right - 1 - left] = frame;
    }
}

}  // namespace gdi::raster
