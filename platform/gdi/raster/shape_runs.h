#pragma once
// The runs of pixels the raster device sets for a Rectangle, an Ellipse or a
// Polygon call with a thin pen or none, in the order it sets them, each with
// its pixel value: for drawing paths that paint many such shapes into the
// pixels themselves. Pure C++: no Qt.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/objects/paint_state.h"
#include "platform/gdi/raster/span_rasterizer.h"

namespace gdi::raster {

struct ColouredRun {
    int y, x0, x1;
    uint32_t pixel;
};

// Works the runs of one shape out into `runs` (emptied first), only those of
// rows firstRow to lastRow. The pen must be thin or none. Returns whether
// the same shape moved by whole pixels within the 16-bit range sets these
// runs moved (see ShiftCheck).
class ShapeRuns {
public:
    bool rectangle(const PaintState& state, const RECT& box, int firstRow, int lastRow,
                   std::vector<ColouredRun>& runs);
    bool ellipse(const PaintState& state, const RECT& box, int firstRow, int lastRow,
                 std::vector<ColouredRun>& runs);
    bool polygon(const PaintState& state, std::span<const POINT> points, int firstRow, int lastRow,
                 std::vector<ColouredRun>& runs);

private:
    template <class Draw>
    bool record(const PaintState& state, int firstRow, int lastRow, std::vector<ColouredRun>& runs, Draw&& draw);

    SpanRasterizer rasterizer_;
};

}  // namespace gdi::raster
