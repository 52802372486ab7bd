#pragma once
// Bar columns drawn straight into the pixels of a bitmap or window image:
// the pixels the call-for-call drawing sets, for a fraction of its work.

#include "document/document.h"

#include <cstdint>
#include <span>
#include <vector>

// Draws the bar columns from `first` on into the pixels of DrawContext.hdc,
// locking and unlocking the column blocks as the render driver does, and
// returns the next column for the driver. Returns `first` itself, drawing
// nothing, when column `first` is no bar column or the device context has
// no pixels of its own. Plain bars (Simple Bars, or bars narrower than any
// style draws), in runs of columns, are painted back to front, one
// key-press poll before each batch of FastDrawing.barsPerBatch bars: a
// drawing the key cuts short is what the call-for-call drawing leaves when
// the key is seen at the first row of the batch's first column. Any other
// bar column is drawn with objects made once for it.
int16_t DrawBarColumnsIntoPixels(PlotLayout& plot, std::span<DataColumn> table, int16_t first);

// The work behind DrawBarColumnsIntoPixels and the storage it keeps from
// one drawing to the next: a band of pixel columns a thread, each with its
// painter, which a window repaints with again. The bars' state holds the
// program's one (BarFastPathStorage, bars/bars_state.h).
class PlainBarPainter {
public:
    PlainBarPainter();
    ~PlainBarPainter();
    PlainBarPainter(PlainBarPainter&&) noexcept;
    PlainBarPainter& operator=(PlainBarPainter&&) noexcept;

    // As DrawBarColumnsIntoPixels.
    int16_t draw(PlotLayout& plot, std::span<DataColumn> table, int16_t first);

    struct Band;

private:
    std::vector<Band> bands_;
};
