#include "platform/user/back_buffer.h"

#include "platform/gdi/raster/pixel_plane.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace user {
namespace {

constexpr QRgb kUnpaintedGrey = 0xFFC0C0C0u;

void FillRows(QImage& pixels, int top, int bottom, int left, int right)
{
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(pixels.scanLine(y));
        gdi::raster::FillWords(row + left, static_cast<std::size_t>(right - left), kUnpaintedGrey);
    }
}

// Fills what the pixels cover beyond `kept` (both from the top left corner).
void FillBeyond(QImage& pixels, QSize kept)
{
    const QSize size = pixels.size();
    kept = kept.boundedTo(size);
    FillRows(pixels, 0, kept.height(), kept.width(), size.width());
    FillRows(pixels, kept.height(), size.height(), 0, size.width());
}

// The store for `size` when `current` cannot show it: when growing, room for
// an eighth more, so that dragging an edge outward does not ask for a new
// store at every step.
QSize StoreSizeFor(QSize size, QSize current)
{
    const bool growing = !current.isEmpty() && (size.width() > current.width() || size.height() > current.height());
    if (!growing) return size;
    return QSize(size.width() + size.width() / 8, size.height() + size.height() / 8);
}

using StoreKeeper = std::shared_ptr<QImage>;

void ReleaseStore(void* keeper) { delete static_cast<StoreKeeper*>(keeper); }

}  // namespace

bool BackBuffer::holds(QSize size) const
{
    if (!store_ || size.width() > store_->width() || size.height() > store_->height()) return false;
    // A window shrunk to a small part of its store gives the memory back.
    return int64_t{size.width()} * size.height() * 4 >= int64_t{store_->width()} * store_->height();
}

void BackBuffer::replaceStore(QSize size, QSize current)
{
    const QSize wanted = StoreSizeFor(size, current);
    auto store = std::make_shared<QImage>(wanted, QImage::Format_RGB32);
    if (store->isNull() && wanted != size) *store = QImage(size, QImage::Format_RGB32);
    store_ = store->isNull() ? nullptr : std::move(store);
}

void BackBuffer::show(QSize size)
{
    shown_ = QImage();
    if (size.isEmpty() || !store_) return;
    auto keeper = std::make_unique<StoreKeeper>(store_);
    shown_ = QImage(store_->bits(), size.width(), size.height(), store_->bytesPerLine(), QImage::Format_RGB32,
                    ReleaseStore, keeper.get());
    if (!shown_.isNull()) keeper.release();  // the image's to release now
}

void BackBuffer::fit(QSize size)
{
    if (size == shown_.size()) return;
    // In place: the shown pixels are the store's (no copy of them was
    // written to since) and the store is large enough.
    const bool inPlace = !shown_.isNull() && store_ && shown_.constBits() == store_->constBits() && holds(size);
    if (inPlace) {
        const QSize kept = shown_.size();
        show(size);
        FillBeyond(shown_, kept);
        return;
    }
    // Otherwise the old pixels (which keep their store alive) are copied
    // into a store that holds the new size.
    const QImage old = std::exchange(shown_, QImage());
    if (!holds(size)) replaceStore(size, store_ ? store_->size() : QSize());
    show(size);
    if (shown_.isNull()) return;
    const QSize kept = old.size().boundedTo(size);
    const auto rowBytes = static_cast<std::size_t>(kept.width()) * sizeof(QRgb);
    for (int y = 0; y < kept.height(); ++y) std::copy_n(old.constScanLine(y), rowBytes, shown_.scanLine(y));
    FillBeyond(shown_, kept);
}

std::shared_ptr<QImage> SharedPixels(const std::shared_ptr<BackBuffer>& buffer)
{
    return std::shared_ptr<QImage>(buffer, &buffer->pixels());
}

}  // namespace user
