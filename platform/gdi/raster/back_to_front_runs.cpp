/*
 * Sizes and clears one bit per visible pixel, each row starting on a new word; an empty area
 * leaves a default box and returns early.
 */
#include "platform/gdi/raster/back_to_front_runs.h"

namespace gdi::raster {

void BackToFrontRuns::start(const DirectPixels& pixels)
{
    pixels_ = &pixels;
    visible_ = pixels.visible();
    if (visible_.empty()) {
        visible_ = Box{};
        return;
    }
    wordsPerRow_ = static_cast<std::size_t>(visible_.right - visible_.left + 63) / 64;
    covered_.assign(wordsPerRow_ * static_cast<std::size_t>(visible_.bottom - visible_.top), 0);
}

}  // namespace gdi::raster
