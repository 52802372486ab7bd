#pragma once
// The pixels of a Qt image as a raster device draws into them: what the
// window layer's back buffers and the tests' images are. Write access goes
// through QImage::bits() (which parts an image shared with a copy), and the
// image's own cache key is the modification key.

#include <QImage>

#include "platform/gdi/raster/pixels.h"

namespace gdi {

class ImagePixels final : public Pixels {
public:
    // The image must be in QImage::Format_RGB32 and outlive this.
    explicit ImagePixels(QImage& image) : image_(image) {}

    PixelSize size() const override
    {
        const QSize size = image_.size();
        return PixelSize{size.width(), size.height()};
    }
    std::size_t wordsPerLine() const override
    {
        return static_cast<std::size_t>(image_.bytesPerLine()) / sizeof(uint32_t);
    }
    const uint32_t* constBits() const override { return reinterpret_cast<const uint32_t*>(image_.constBits()); }
    WritableRows rows() override
    {
        // bits() first: it may copy an image shared with a copy.
        auto* origin = reinterpret_cast<uint32_t*>(image_.bits());
        return WritableRows{origin, wordsPerLine()};
    }
    uint64_t modificationKey() const override { return static_cast<uint64_t>(image_.cacheKey()); }

private:
    QImage& image_;
};

// The pixels seen as an image, without a copy: valid while they are and not
// written to meanwhile (a write through the image copies it first).
inline QImage ImageOf(const Pixels& pixels)
{
    return QImage(reinterpret_cast<const uchar*>(pixels.constBits()), pixels.width(), pixels.height(),
                  static_cast<qsizetype>(pixels.wordsPerLine() * sizeof(uint32_t)), QImage::Format_RGB32);
}

}  // namespace gdi
