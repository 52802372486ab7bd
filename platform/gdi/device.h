#pragma once
// What a device context draws into. The device context keeps the drawing
// state and tells its device about every selection; the device either paints
// (raster, vector) or records (metafile). Private to the drawing layer.

#include <memory>
#include <optional>
#include <span>

#include "platform/gdi/gdi_types.h"

class QImage;

namespace gdi {

class Device {
public:
    virtual ~Device() = default;

    // Every SelectObject and SelectClipRgn call, with the handle (so that a
    // recorder can tell objects apart) and a copy of what it describes. A
    // clip of no region has no box.
    virtual void penSelected(HPEN handle, const LOGPEN& pen) = 0;
    virtual void brushSelected(HBRUSH handle, const LOGBRUSH& brush) = 0;
    virtual void clipSelected(HRGN handle, const std::optional<RECT>& box) = 0;
    // DeleteObject of any object, selected here or not.
    virtual void objectDeleted(HGDIOBJ) {}

    // Memory devices take a bitmap; others refuse it.
    virtual bool bitmapSelected(std::shared_ptr<QImage>) { return false; }
    // The pixels a BitBlt from this device copies, if it has any.
    virtual const QImage* pixels() const { return nullptr; }

    virtual void windowExtSet(POINT) {}
    virtual void moveTo(POINT) {}
    // Corners and points exactly as the program passed them.
    virtual void lineTo(POINT from, POINT to) = 0;
    virtual void rectangle(const RECT& box) = 0;
    virtual void ellipse(const RECT& box) = 0;
    virtual void polygon(std::span<const POINT> points) = 0;
    virtual void polyline(std::span<const POINT> points) = 0;
    // Copies `width` x `height` pixels of `source` from (sourceX, sourceY);
    // the caller has already cut the size to what the source holds.
    virtual bool blit(POINT destination, const QImage& source, int sourceX, int sourceY,
                      int width, int height) = 0;
};

}  // namespace gdi
