#pragma once
// Point columns drawn straight into the pixels of a bitmap or window image:
// the pixels the marker calls set, each pixel written once.

#include "document/document.h"

#include <cstdint>
#include <span>
#include <vector>

// Draws the point columns from `first` on into the pixels of DrawContext.hdc,
// locking and unlocking the column blocks as the render driver does, and
// returns the next column for the driver. Returns `first` itself, drawing
// nothing, when column `first` is no point column, the document has fewer
// than two rows, or the device context has no pixels of its own. The
// markers of a batch of whole columns (FastDrawing.markersPerBatch markers,
// at least one column) are painted last to first, each pixel once, after
// one key-press poll: a drawing the key cuts short is what the calls leave
// when the key is seen at the first row of the batch's first column.
int16_t DrawPointColumnsIntoPixels(PlotLayout& plot, std::span<DataColumn> table, int16_t first);

// The work behind DrawPointColumnsIntoPixels and the storage it keeps from
// one drawing to the next: a band of pixel columns a thread, each with its
// painter and scratch runs, which a window repaints with again. The render
// state holds the program's one (FastPathStorage, render/render_state.h).
class PointMarkerPainter {
public:
    PointMarkerPainter();
    ~PointMarkerPainter();
    PointMarkerPainter(PointMarkerPainter&&) noexcept;
    PointMarkerPainter& operator=(PointMarkerPainter&&) noexcept;

    // As DrawPointColumnsIntoPixels.
    int16_t draw(PlotLayout& plot, std::span<DataColumn> table, int16_t first);

    struct Band;

private:
    std::vector<Band> bands_;
};
