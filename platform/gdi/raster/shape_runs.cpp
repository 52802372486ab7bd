/*
 * Records the runs a shape would set instead of painting them. Each public method passes a drawing
 * lambda to record, which gives it one sink in the brush colour and one in the pen colour, both
 * appending to the same vector. The fill is drawn before the outline, so replaying the runs in
 * order leaves the outline on top. The rasterizer carries a shift check for the length of one
 * call, and its verdict is the return value.
 */
#include "platform/gdi/raster/shape_runs.h"

#include "platform/gdi/raster/direct_pixels.h"

namespace gdi::raster {

namespace {

// Collects the runs of one colour.
class Recorder final : public SpanSink {
public:
    Recorder(std::vector<ColouredRun>& runs, COLORREF color, int first, int last)
        : runs_(runs), pixel_(PixelOf(color))
    {
        firstRow = first;
        lastRow = last;
    }
    void span(int y, int x0, int x1) override
    {
        // Readers of the vector can rely on two things: the rows lie within the asked range, and
        // each run holds at least one pixel.
        if (y >= firstRow && y <= lastRow && x0 < x1) runs_.push_back(ColouredRun{y, x0, x1, pixel_});
    }

private:
    std::vector<ColouredRun>& runs_;
    uint32_t pixel_;
};

}  // namespace

template <class Draw>
bool ShapeRuns::record(const PaintState& state, int firstRow, int lastRow, std::vector<ColouredRun>& runs,
                       Draw&& draw)
{
    runs.clear();
    Recorder fill(runs, state.brush.lbColor, firstRow, lastRow);
    Recorder outline(runs, state.pen.lopnColor, firstRow, lastRow);
    ShiftCheck check;
    rasterizer_.setShiftCheck(&check);
    draw(fill, outline);
    // The check lives on this stack frame and the rasterizer outlives it, so the pointer has to go
    // before returning.
    rasterizer_.setShiftCheck(nullptr);
    return check.movable();
}

// Box edges are whole numbers and note nothing in the check, so the result is true for every box,
// an empty one included.
bool ShapeRuns::rectangle(const PaintState& state, const RECT& box, int firstRow, int lastRow,
                          std::vector<ColouredRun>& runs)
{
    const Box ordered = OrderedBox(box.left, box.top, box.right, box.bottom);
    return record(state, firstRow, lastRow, runs, [&](SpanSink& fill, SpanSink& outline) {
        if (ordered.empty()) return;  // neither filled nor framed
        if (state.fills() && state.drawsOutline() && PixelOf(state.pen.lopnColor) == PixelOf(state.brush.lbColor)) {
            // A frame in the fill's own colour: one fill of the box grown
            // by the pen's outer band.
            const int outward = PenBand::ForWidth(state.penWidth()).outward;
            rasterizer_.fillBox(Box{ordered.left - outward, ordered.top - outward, ordered.right + outward,
                                    ordered.bottom + outward},
                                fill);
            return;
        }
        if (state.fills()) rasterizer_.fillBox(ordered, fill);
        if (state.drawsOutline()) rasterizer_.frameBox(ordered, state.penWidth(), outline);
    });
}

bool ShapeRuns::ellipse(const PaintState& state, const RECT& box, int firstRow, int lastRow,
                        std::vector<ColouredRun>& runs)
{
    const Box ordered = OrderedBox(box.left, box.top, box.right, box.bottom);
    return record(state, firstRow, lastRow, runs, [&](SpanSink& fill, SpanSink& outline) {
        if (state.fills()) rasterizer_.fillEllipse(ordered, fill);
        if (state.drawsOutline()) rasterizer_.frameEllipse(ordered, state.penWidth(), outline);
    });
}

bool ShapeRuns::polygon(const PaintState& state, std::span<const POINT> points, int firstRow, int lastRow,
                        std::vector<ColouredRun>& runs)
{
    return record(state, firstRow, lastRow, runs, [&](SpanSink& fill, SpanSink& outline) {
        if (state.fills()) rasterizer_.fillPolygon(points, fill);
        if (!state.drawsOutline() || points.size() < 2) return;
        // Each line leaves out its end pixel, which the next one draws as its start. Two points
        // (0, 0) and (3, 0) give x 0 to 2 going out and 3 to 1 coming back.
        for (std::size_t i = 0; i < points.size(); ++i)
            rasterizer_.thinLine(points[i], points[i + 1 < points.size() ? i + 1 : 0], outline);
    });
}

}  // namespace gdi::raster
