#pragma once
// A bitmap's pixels in memory of their own: rows of 32-bit pixels, one
// after the other without a gap. A large buffer (a chart of a screen's size
// is 8 MB) is mapped with transparent huge pages where the system offers
// them, which makes its first fill several times faster: one page fault per
// 2 MB instead of one per 4 KB. A fill of the whole buffer is kept as its
// pixel until the pixels are first read or written, and never written when
// the first drawing sets them all anyway (a chart's background does): a new
// bitmap is black, a chart white. Pure C++: no Qt.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/gdi/raster/pixels.h"

namespace gdi {

// 16384 x 16384 pixels of 4 bytes: 1 GiB, far above any page or screen.
constexpr int64_t kMaxBitmapPixels = int64_t{16384} * 16384;

class PixelBuffer final : public Pixels {
public:
    // Nothing when width or height is not positive or the memory cannot be had.
    // The pixels are undefined until filled.
    static std::shared_ptr<PixelBuffer> Make(int width, int height);
    // A copy of rows of pixels (wordsPerLine apart).
    static std::shared_ptr<PixelBuffer> Copy(const uint32_t* origin, int width, int height,
                                             std::size_t wordsPerLine);

    // Only Make can: the pixels must be had first.
    struct Made {
        explicit Made() = default;
    };
    PixelBuffer(Made, uint32_t* origin, int width, int height);
    ~PixelBuffer() override;
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    PixelSize size() const override { return PixelSize{width_, height_}; }
    std::size_t wordsPerLine() const override { return wordsPerLine_; }
    const uint32_t* constBits() const override
    {
        if (pendingFill_) writePendingFill();
        return origin_;
    }
    WritableRows rows() override
    {
        if (pendingFill_) writePendingFill();
        ++key_;  // a plain count: a drawing asks for the pixels millions of times
        return WritableRows{origin_, wordsPerLine_};
    }
    uint64_t modificationKey() const override { return key_; }
    void wholeAboutToBeSet() override { pendingFill_ = false; }

    // Every pixel set to `pixel`.
    void fill(uint32_t pixel);

private:
    uint32_t* origin_;  // from AllocateLargeBlock
    int width_, height_;
    std::size_t wordsPerLine_;
    uint64_t key_;
    // Every pixel is fillPixel_, not yet in memory.
    mutable bool pendingFill_ = false;
    uint32_t fillPixel_ = 0;

    void writePendingFill() const;
};

}  // namespace gdi
