#pragma once
// What a device context draws into. The device context keeps the drawing
// state and hands it to its device with every drawing call; the device
// either paints (raster, vector) or records (metafile). A recording also
// hears of every selection, call for call, through its SelectionListener.
// Private to the drawing layer.

#include <memory>
#include <optional>
#include <span>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/objects/paint_state.h"

namespace gdi {

class Pixels;
class PixelBuffer;

// Every SelectObject and SelectClipRgn call, with the handle (so that a
// recorder can tell objects apart) and a copy of what it describes, and
// every DeleteObject. A clip of no region has no box. Only a device that
// writes the selections down needs them: painting devices draw with the
// state each call brings.
class SelectionListener {
public:
    virtual void penSelected(HPEN handle, const LOGPEN& pen) = 0;
    virtual void brushSelected(HBRUSH handle, const LOGBRUSH& brush) = 0;
    virtual void clipSelected(HRGN handle, const std::optional<RECT>& box) = 0;
    // DeleteObject of any object, selected here or not.
    virtual void objectDeleted(HGDIOBJ handle) = 0;

protected:
    ~SelectionListener() = default;
};

class Device {
public:
    virtual ~Device() = default;

    // The listener the device context tells of selections, if any; asked
    // once, when the context is made.
    virtual SelectionListener* selectionListener() { return nullptr; }

    // Memory devices take a bitmap; others refuse it.
    virtual bool bitmapSelected(std::shared_ptr<PixelBuffer>) { return false; }
    // The pixels a BitBlt from this device copies, if it has any.
    virtual const Pixels* pixels() const { return nullptr; }

    virtual void windowExtSet(POINT) {}
    virtual void moveTo(POINT) {}
    // Each drawing call brings the pen, brush and clip selected now.
    // Corners and points exactly as the program passed them.
    virtual void lineTo(const PaintState& state, POINT from, POINT to) = 0;
    virtual void rectangle(const PaintState& state, const RECT& box) = 0;
    virtual void ellipse(const PaintState& state, const RECT& box) = 0;
    virtual void polygon(const PaintState& state, std::span<const POINT> points) = 0;
    virtual void polyline(const PaintState& state, std::span<const POINT> points) = 0;
    // Copies `width` x `height` pixels of `source` from (sourceX, sourceY),
    // cut to the clip; the caller has already cut the size to what the
    // source holds.
    virtual bool blit(const PaintState& state, POINT destination, const Pixels& source, int sourceX,
                      int sourceY, int width, int height) = 0;
};

}  // namespace gdi
