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

void BackToFrontBoxes::paintColumn(int x, const Box& box, uint32_t fill, uint32_t frame, int top, int bottom)
{
    const bool framed = frame != fill;
    // A box of two pixels or less across either way is all frame.
    const bool edge = framed && (box.right - box.left <= 2 || box.bottom - box.top <= 2 || x == box.left ||
                                 x == box.right - 1);
    paintRows(x, box.top, std::min(box.bottom, top), box, fill, frame, edge);
    paintRows(x, std::max(box.top, bottom), box.bottom, box, fill, frame, edge);
}

// Rows [top, bottom) of pixel column x, a part of `box`: all `frame` down an
// edge column, else `fill` with `frame` on the box's first and last row.
void BackToFrontBoxes::paintRows(int x, int top, int bottom, const Box& box, uint32_t fill, uint32_t frame,
                                 bool edge)
{
    const Box& visible = pixels_->visible();
    top = std::max(top, visible.top);
    bottom = std::min(bottom, visible.bottom);
    if (top >= bottom) return;
    const std::size_t stride = pixels_->wordsPerLine();
    uint32_t* pixel = pixels_->at(x, top);
    const uint32_t color = edge ? frame : fill;
    for (int y = top; y < bottom; ++y, pixel += stride) *pixel = color;
    if (edge || frame == fill) return;
    if (box.top >= top && box.top < bottom) *pixels_->at(x, box.top) = frame;
    if (box.bottom - 1 >= top && box.bottom - 1 < bottom) *pixels_->at(x, box.bottom - 1) = frame;
}

}  // namespace gdi::raster
