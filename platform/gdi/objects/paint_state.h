#pragma once
// The pen, brush and clip selected into a device context: what its device
// draws each call with. Starts as a new device context does: black
// one-pixel pen, white brush, no clip.

#include <optional>

#include "platform/gdi/gdi_types.h"

namespace gdi {

struct PaintState {
    LOGPEN pen{PS_SOLID, POINT{0, 0}, RGB(0, 0, 0)};
    LOGBRUSH brush{BS_SOLID, RGB(255, 255, 255), 0};
    std::optional<RECT> clip;

    bool drawsOutline() const { return pen.lopnStyle != PS_NULL; }
    bool fills() const { return brush.lbStyle != BS_NULL; }
    // Width 0 and 1 are both one device pixel.
    int penWidth() const { return pen.lopnWidth.x > 1 ? pen.lopnWidth.x : 1; }
    bool thinPen() const { return penWidth() == 1; }
};

}  // namespace gdi
