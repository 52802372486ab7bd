#include "tests/support/picture_agreement.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Smoothing mixes a colour with its neighbours: a one-pixel outline spread
// over two pixels keeps about half its contrast. A pixel this close in every
// channel is the same colour.
constexpr int kColourTolerance = 96;

bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= kColourTolerance && std::abs(qGreen(a) - qGreen(b)) <= kColourTolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= kColourTolerance;
}

QRgb At(const QImage& image, int x, int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]; }

// The box of the pixels that are not page white.
QRect DrawnBox(const QImage& page)
{
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if ((At(page, x, y) & 0xFFFFFF) != 0xFFFFFF) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Whether the image has a pixel within one pixel of (x, y) whose colour
// `matches` says is the colour looked for.
template <class Match>
bool ColourNearby(const QImage& image, int x, int y, Match matches)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.valid(x + dx, y + dy) && matches(At(image, x + dx, y + dy))) return true;
    return false;
}

long ExactlyUnmatched(const QImage& from, const QImage& in, const QRect& area)
{
    long count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb colour = At(from, x, y) & 0xFFFFFF;
            if (!ColourNearby(in, x, y, [colour](QRgb pixel) { return (pixel & 0xFFFFFF) == colour; })) ++count;
        }
    return count;
}

PictureAgreement CompareAt(const QImage& ours, const QImage& page, int left, int top)
{
    PictureAgreement result;
    result.found = true;
    result.left = left;
    result.top = top;
    // The outermost pixels of our picture may fall half off the reader's
    // page: they are not compared.
    for (int y = 1; y + 1 < ours.height(); ++y) {
        for (int x = 1; x + 1 < ours.width(); ++x) {
            const QRgb colour = At(ours, x, y);
            const bool seen =
                ColourNearby(page, left + x, top + y, [colour](QRgb pixel) { return Near(pixel, colour); });
            ++result.compared;
            if (!seen && ++result.wrong <= 5)
                result.where += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
        }
    }
    return result;
}

}  // namespace

PictureAgreement CompareWithPage(const QImage& oursImage, const QImage& pageImage)
{
    const QImage ours = oursImage.convertToFormat(QImage::Format_RGB32);
    const QImage page = pageImage.convertToFormat(QImage::Format_RGB32);
    const QRect drawn = page.size() == ours.size() ? page.rect() : DrawnBox(page);
    if (drawn.isEmpty() || std::abs(drawn.width() - ours.width()) > 2 || std::abs(drawn.height() - ours.height()) > 2)
        return {};
    // A reader may round the placement either way: the best of the corners
    // around the one found.
    PictureAgreement best;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            PictureAgreement at = CompareAt(ours, page, drawn.left() + dx, drawn.top() + dy);
            if (!best.found || at.wrong < best.wrong) best = at;
        }
    return best;
}

long PixelsWithoutSameColourNearby(const QImage& oursImage, const QImage& theirsImage, const QRect& area)
{
    if (oursImage.size() != theirsImage.size() || !oursImage.rect().contains(area))
        return long{area.width()} * area.height();
    const QImage ours = oursImage.convertToFormat(QImage::Format_RGB32);
    const QImage theirs = theirsImage.convertToFormat(QImage::Format_RGB32);
    return std::max(ExactlyUnmatched(ours, theirs, area), ExactlyUnmatched(theirs, ours, area));
}

QImage SampledAtPixelCentres(const QImage& image, int factor)
{
    QImage sampled(image.width() / factor, image.height() / factor, QImage::Format_RGB32);
    for (int y = 0; y < sampled.height(); ++y)
        for (int x = 0; x < sampled.width(); ++x)
            sampled.setPixel(x, y, image.pixel(x * factor + factor / 2, y * factor + factor / 2));
    return sampled;
}
