/*
 * Counts the pixels of one image whose exact colour is missing from the 3 x 3 square around the
 * same place in another. Both images are first brought to one format and then searched in each
 * direction. A drawing made at a larger scale is first reduced to one pixel per square.
 */
#include "tests/support/picture_comparison.h"

#include <algorithm>

namespace {

// `colour` must come with its top byte cleared, since only the low 24 bits are compared. The
// square is clipped at the image's edges.
bool SameColourNearby(const QImage& image, int x, int y, QRgb colour)
{
    for (int ny = std::max(0, y - 1); ny <= std::min(image.height() - 1, y + 1); ++ny)
        for (int nx = std::max(0, x - 1); nx <= std::min(image.width() - 1, x + 1); ++nx)
            if ((image.pixel(nx, ny) & 0xFFFFFF) == colour) return true;
    return false;
}

long Unmatched(const QImage& from, const QImage& in, const QRect& area)
{
    long count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!SameColourNearby(in, x, y, from.pixel(x, y) & 0xFFFFFF)) ++count;
    return count;
}

}  // namespace

long PixelsWithoutSameColourNearby(const QImage& ours, const QImage& theirs, const QRect& area)
{
    // An area reaching outside the images counts in full too, which keeps the pixel reads below in
    // range.
    const QRect bounds = ours.rect() & theirs.rect();
    if (ours.size() != theirs.size() || !bounds.contains(area))
        return long{area.width()} * area.height();
    const QImage a = ours.convertToFormat(QImage::Format_RGB32);
    const QImage b = theirs.convertToFormat(QImage::Format_RGB32);
    // One direction is not enough: a stray dot in b on a's white ground leaves every white pixel
    // of a matched, and only the search from b finds it.
    return std::max(Unmatched(a, b, area), Unmatched(b, a, area));
}

QImage SampledAtPixelCentres(const QImage& image, int factor)
{
    QImage sampled(image.width() / factor, image.height() / factor, QImage::Format_RGB32);
    // With factor 4, pixel 0 reads position 2 and pixel 1 reads position 6; rows and columns left
    // over by the division are dropped.
    for (int y = 0; y < sampled.height(); ++y)
        for (int x = 0; x < sampled.width(); ++x)
            sampled.setPixel(x, y, image.pixel(x * factor + factor / 2, y * factor + factor / 2));
    return sampled;
}
