#pragma once
// Line columns drawn straight into the pixels of a bitmap or window image:
// the pixels the call-for-call drawing sets, for a fraction of its work.

#include "document/document.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace gdi::raster {
class ColumnStamp;
}

// Draws the line columns from `first` on into the pixels of DrawContext.hdc,
// locking and unlocking the column blocks as the render driver does, and
// returns the next column for the driver. Returns `first` itself, drawing
// nothing, when column `first` is no line drawn this way (a thick line of
// any style, or a hair line) or the device context has no pixels of its
// own. Runs of such line columns are painted back to front, each pixel once per batch of whole columns of about
// FastDrawing.lineSegmentsPerBatch segments, in bands of pixel columns on
// threads of their own, one key-press poll before each batch: a drawing the
// key cuts short is what the call-for-call drawing leaves when the key is
// seen at the first row of the batch's first column. A column whose shapes
// would leave the 16-bit range is drawn with the calls.
int16_t DrawLineColumnsIntoPixels(PlotLayout& plot, std::span<DataColumn> table, int16_t first);

// The work behind DrawLineColumnsIntoPixels and the storage it keeps from
// one drawing to the next: the walked lines of a batch, the painters of the
// bands of pixel columns, and the joints as stamps, one a diameter (a few
// thicknesses, and the tapers' widths between half and one and a half of
// them). A Simple Line's shapes are all of its one colour, and so are a hair
// line's one-pixel lines, so each such line is one layer of the painters;
// another style's are too, but for the black outlines of arrows and
// diamonds, each a layer of its own over its shape's fill. The render state
// holds the program's one (FastPathStorage, render/render_state.h).
class ThickLinePainter {
public:
    ThickLinePainter();
    ~ThickLinePainter();
    ThickLinePainter(ThickLinePainter&&) noexcept;
    ThickLinePainter& operator=(ThickLinePainter&&) noexcept;

    // As DrawLineColumnsIntoPixels.
    int16_t draw(PlotLayout& plot, std::span<DataColumn> table, int16_t first);

    struct WalkedLine;
    // The joint of lines `thickness` thick as a stamp, or nullptr where the
    // joints must be worked out where they are.
    const gdi::raster::ColumnStamp* jointStamp(int16_t thickness);

private:
    struct JointStamps;
    struct Painters;

    int16_t drawBatch(PlotLayout& plot, std::span<DataColumn> table, int16_t first, int16_t end);
    void stampJointsOf(WalkedLine& line);

    std::vector<WalkedLine> lines_;
    std::unique_ptr<JointStamps> jointStamps_;
    std::unique_ptr<Painters> painters_;
};
