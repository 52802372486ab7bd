/*
 * Owns a block of 32-bit pixels and puts off filling the whole of it. fill() only notes the pixel;
 * writePendingFill() stores it when constBits() or rows() next hands out the memory, unless
 * wholeAboutToBeSet() has dropped it by then. Every buffer counts its modification keys on from a
 * range of its own.
 */
#include "platform/gdi/raster/pixel_buffer.h"

#include "platform/gdi/large_block.h"
#include "platform/gdi/raster/large_fill.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace gdi {

uint64_t FirstModificationKey()
{
    static std::atomic<uint64_t> stores{0};
    // The first store gets 1 << 40, the second 2 << 40. Key 0, which KnownFill holds until
    // fillDone(), is thus never a store's key.
    return (stores.fetch_add(1, std::memory_order_relaxed) + 1) << 40;
}

std::shared_ptr<PixelBuffer> PixelBuffer::Make(int width, int height)
{
    if (width <= 0 || height <= 0) return nullptr;
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * sizeof(uint32_t);
    auto* origin = static_cast<uint32_t*>(AllocateLargeBlock(bytes));
    if (!origin) return nullptr;
    return std::make_shared<PixelBuffer>(Made{}, origin, width, height);
}

std::shared_ptr<PixelBuffer> PixelBuffer::Copy(const uint32_t* origin, int width, int height,
                                               std::size_t wordsPerLine)
{
    std::shared_ptr<PixelBuffer> copy = Make(width, height);
    if (!copy) return nullptr;
    uint32_t* to = copy->bits();
    for (int y = 0; y < height; ++y)
        std::memcpy(to + static_cast<std::size_t>(y) * copy->wordsPerLine(),
                    origin + static_cast<std::size_t>(y) * wordsPerLine, sizeof(uint32_t) * static_cast<std::size_t>(width));
    return copy;
}

PixelBuffer::PixelBuffer(Made, uint32_t* origin, int width, int height)
    : origin_(origin), width_(width), height_(height), wordsPerLine_(static_cast<std::size_t>(width)),
      key_(FirstModificationKey())
{
}

PixelBuffer::~PixelBuffer() { LargeBlockFree{}(origin_); }

void PixelBuffer::fill(uint32_t pixel)
{
    pendingFill_ = true;
    fillPixel_ = pixel;
    // No rows() call announces this change, so the key moves on here; otherwise a known fill would
    // outlive it.
    ++key_;
}

void PixelBuffer::writePendingFill() const
{
    pendingFill_ = false;
    const std::size_t words = wordsPerLine_ * static_cast<std::size_t>(height_);
    if (words >= raster::kLargeFillPixels)
        raster::FillLargeBox(origin_, wordsPerLine_, static_cast<std::size_t>(height_), wordsPerLine_, fillPixel_);
    else
        std::fill_n(origin_, words, fillPixel_);
}

}  // namespace gdi
