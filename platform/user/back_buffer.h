#pragma once
// The pixels of a window's client area, kept between paints. A window is
// resized often (every step of dragging its edge), and each resize is
// followed by a paint of the whole chart: so the pixels live in a store at
// least as large as the client area, rows a fixed stride apart, and a resize
// within the store only changes which part of it is shown. The pixels already
// there stay where they are (nothing is copied), and only the part the old
// size did not cover is filled with the light grey a window shows until it
// is painted.

#include <QImage>
#include <QSize>

#include <memory>

namespace user {

class BackBuffer {
public:
    // The client area's pixels (null while the area is empty or no memory
    // could be had for it).
    QImage& pixels() { return shown_; }
    const QImage& pixels() const { return shown_; }
    // The store's size: the largest client area shown without a new store.
    QSize capacity() const { return store_ ? store_->size() : QSize(); }

    // Brings the shown pixels to `size`, keeping those of the old size that
    // the new one covers.
    void fit(QSize size);

private:
    bool holds(QSize size) const;
    void replaceStore(QSize size, QSize current);
    void show(QSize size);

    // Never copied: shown_ is a view into its rows, and that view (and every
    // copy of it, wherever it went) keeps the store alive.
    std::shared_ptr<QImage> store_;
    QImage shown_;
};

// The shown pixels with the ownership of the whole buffer, for a device
// context that must keep them alive after the window is gone.
std::shared_ptr<QImage> SharedPixels(const std::shared_ptr<BackBuffer>& buffer);

}  // namespace user
