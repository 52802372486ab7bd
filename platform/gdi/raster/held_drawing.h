#pragma once
// Drawing calls painted last one first. While a LastFirstDrawing lives, the
// drawing calls into a device context that paints pixels itself are held;
// when it ends they are painted from the last to the first, each run of
// pixels only where no later call set it, so that the pixels come out as
// the calls in order would leave them while a shape that later ones cover
// costs no stores. A pile of shapes each a pixel above the one before (the
// elements of a stacked bar thousands of pixels tall) then costs what is
// seen of it, not its whole area again and again. Calls into any other
// device (a metafile recording, a vector picture) go out one by one, as
// ever. Anything that reads or copies the pixels meanwhile (a fast path's
// direct pixels, a copy between bitmaps) has the held calls painted first.

#include "platform/gdi/gdi_types.h"

namespace gdi {

class RasterDevice;

class LastFirstDrawing {
public:
    explicit LastFirstDrawing(HDC dc);
    ~LastFirstDrawing();
    LastFirstDrawing(const LastFirstDrawing&) = delete;
    LastFirstDrawing& operator=(const LastFirstDrawing&) = delete;

private:
    HDC dc_;
    bool holds_ = false;  // this one, not an outer one, paints them
};

}  // namespace gdi
