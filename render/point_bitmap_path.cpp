#include "render/point_bitmap_path.h"

#include "document/color_schemes.h"
#include "document/column_blocks.h"
#include "platform/gdi/direct_drawing.h"
#include "platform/kernel/parallel_work.h"
#include "render/draw_context.h"
#include "render/fast_drawing.h"
#include "render/point_chart.h"
#include "render/point_markers.h"
#include "render/poll_for_abort.h"
#include "render/render_state.h"
#include "render/value_mapping.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

using gdi::raster::ColouredRun;

// A band of pixel columns, painted by one thread: its own painter and its
// own scratch runs.
struct PointMarkerPainter::Band {
    gdi::raster::Box area;
    gdi::raster::BackToFrontRuns painter;
    gdi::raster::ShapeRuns shapes;
    std::vector<ColouredRun> stamp, inPlace;
};

namespace {

bool IsPointColumn(const DataColumn& column)
{
    return column.dataType == 0 && column.chartKind == ChartKind::Point;
}

// The place a marker call's shape is drawn from, and its form seen from
// there: two calls of the same form set the same runs moved by their places
// (where the runs are movable).
POINT AnchorOf(const MarkerCall& call)
{
    if (call.shape == MarkerShape::Polygon) return call.points[0];
    const RECT& box = call.box;
    const gdi::raster::Box ordered = gdi::raster::OrderedBox(box.left, box.top, box.right, box.bottom);
    return POINT{static_cast<int16_t>(ordered.left), static_cast<int16_t>(ordered.top)};
}

bool SameForm(const MarkerCall& one, const MarkerCall& other)
{
    if (one.shape != other.shape || one.pointCount != other.pointCount) return false;
    if (one.shape != MarkerShape::Polygon) {
        const auto size = [](const RECT& r) {
            return std::pair{std::abs(r.right - r.left), std::abs(r.bottom - r.top)};
        };
        return size(one.box) == size(other.box);
    }
    const POINT a = AnchorOf(one), b = AnchorOf(other);
    for (std::size_t i = 0; i < one.pointCount; ++i)
        if (one.points[i].x - a.x != other.points[i].x - b.x || one.points[i].y - a.y != other.points[i].y - b.y)
            return false;
    return true;
}

// The runs the raster device sets for one marker call; whether they are
// movable.
bool RunsOf(gdi::raster::ShapeRuns& shapes, const gdi::PaintState& state, const MarkerCall& call, int firstRow,
            int lastRow, std::vector<ColouredRun>& runs)
{
    switch (call.shape) {
    case MarkerShape::Rectangle: return shapes.rectangle(state, call.box, firstRow, lastRow, runs);
    case MarkerShape::Polygon: return shapes.polygon(state, call.outline(), firstRow, lastRow, runs);
    case MarkerShape::Ellipse: break;
    }
    return shapes.ellipse(state, call.box, firstRow, lastRow, runs);
}

using Band = PointMarkerPainter::Band;

// The rows [first, last) of the column whose markers can reach the band's
// pixel columns: all of them unless the markers' places step left to right
// without leaving 16 bits, so that each one lies within `reach` of its x.
std::pair<int16_t, int16_t> RowsReaching(const PlotLayout& plot, const gdi::raster::Box& area, int reach)
{
    const int16_t rows = plot.rowCount;
    const bool steps =
        plot.width >= 0 && plot.left - reach >= INT16_MIN && plot.left + plot.width + reach <= INT16_MAX;
    if (!steps)
        return {int16_t{0}, rows};
    // The first row whose marker's x is at least `x`.
    const auto firstAtOrRightOf = [&](int x) {
        int low = 0, high = rows;
        while (low < high) {
            const int middle = (low + high) / 2;
            if (PointRowX(plot, static_cast<int16_t>(middle)) < x) low = middle + 1; else high = middle;
        }
        return static_cast<int16_t>(low);
    };
    return {firstAtOrRightOf(area.left - reach), firstAtOrRightOf(area.right + reach)};
}

// The runs of the column's markers that reach the band, painted under
// everything painted since the band's painter started: last row first,
// each marker's runs last first.
void PaintColumnUnder(const PlotLayout& plot, const DataColumn& column, int16_t c, Band& band)
{
    const int16_t markerSize = MarkerSize(column.pointSize, plot.width);
    const auto [firstRow, endRow] = RowsReaching(plot, band.area, markerSize / 2 + 2);
    if (firstRow >= endRow)
        return;
    gdi::PaintState state;
    state.pen = MarkerPen(markerSize);
    state.brush = LOGBRUSH{BS_SOLID, seriesColor(c), 0};
    // The stamp: one marker's form worked out at its own place, used for
    // every marker of that form when movable.
    const auto markerAt = [&](int16_t r) {
        return PointStyleMarker(column.style, PointRowX(plot, r), ValueToY(plot, column.values[r]), markerSize);
    };
    const MarkerCall model = markerAt(static_cast<int16_t>(endRow - 1));
    const POINT modelAnchor = AnchorOf(model);
    const bool movable = RunsOf(band.shapes, state, model, INT32_MIN, INT32_MAX, band.stamp);
    for (int16_t r = static_cast<int16_t>(endRow - 1); r >= firstRow; --r) {
        const MarkerCall call = markerAt(r);
        if (movable && SameForm(call, model)) {
            const POINT anchor = AnchorOf(call);
            const int dx = anchor.x - modelAnchor.x, dy = anchor.y - modelAnchor.y;
            for (auto run = band.stamp.rbegin(); run != band.stamp.rend(); ++run)
                band.painter.paintUnder(run->y + dy, run->x0 + dx, run->x1 + dx, run->pixel);
            continue;
        }
        RunsOf(band.shapes, state, call, band.area.top, band.area.bottom - 1, band.inPlace);
        for (auto run = band.inPlace.rbegin(); run != band.inPlace.rend(); ++run)
            band.painter.paintUnder(run->y, run->x0, run->x1, run->pixel);
    }
}

// The locked columns' markers, last to first, in bands of pixel columns side
// by side: each pixel still takes its writes in the calls' order.
void PaintBackToFront(const PlotLayout& plot, std::span<DataColumn> table, std::span<const int16_t> columns,
                      const gdi::DirectPixels& pixels, std::vector<Band>& bands)
{
    constexpr int kNarrowestBand = 64;  // one word of a painter's cover
    // Threads only where there is more to paint than starting them costs.
    constexpr int64_t kFewestMarkersAThread = 1 << 15;
    const int64_t markers = int64_t{plot.rowCount} * static_cast<int64_t>(columns.size());
    const std::vector<gdi::raster::Box> areas =
        PixelColumnBands(pixels.visible(), FastDrawingThreads(markers, kFewestMarkersAThread), kNarrowestBand);
    bands.resize(areas.size());
    for (std::size_t k = 0; k < areas.size(); ++k)
        bands[k].area = areas[k];
    RunInParallel(bands.size(), [&](std::size_t k) {
        Band& band = bands[k];
        const gdi::DirectPixels bandPixels(pixels.at(0, 0), pixels.wordsPerLine(), band.area);
        band.painter.start(bandPixels);
        for (auto c = columns.rbegin(); c != columns.rend(); ++c)
            PaintColumnUnder(plot, table[static_cast<size_t>(*c)], *c, band);
    });
}

// What the renderer leaves in the shared state after a column's last marker.
void LeaveStateOfLastMarker(const PlotLayout& plot, const DataColumn& column, int16_t c)
{
    DrawContext.logBrush = LOGBRUSH{BS_SOLID, seriesColor(c), 0};
    DrawContext.logPen = MarkerPen(MarkerSize(column.pointSize, plot.width));
    DrawContext.seriesRowCount = plot.rowCount;
    DrawContext.currentRow = static_cast<int16_t>(plot.rowCount - 1);
}

}  // namespace

PointMarkerPainter::PointMarkerPainter() = default;
PointMarkerPainter::~PointMarkerPainter() = default;
PointMarkerPainter::PointMarkerPainter(PointMarkerPainter&&) noexcept = default;
PointMarkerPainter& PointMarkerPainter::operator=(PointMarkerPainter&&) noexcept = default;

int16_t DrawPointColumnsIntoPixels(PlotLayout& plot, std::span<DataColumn> table, int16_t first)
{
    return FastPathStorage.points.draw(plot, table, first);
}

int16_t PointMarkerPainter::draw(PlotLayout& plot, std::span<DataColumn> table, int16_t first)
{
    const int16_t end = static_cast<int16_t>(
        std::min<size_t>(static_cast<size_t>(std::max<int16_t>(plot.columnCount, 0)), table.size()));
    if (first >= end || plot.rowCount < 2 || !IsPointColumn(table[static_cast<size_t>(first)]))
        return first;
    const std::optional<gdi::DirectPixels> pixels = gdi::DirectPixelsOf(DrawContext.hdc);
    if (!pixels)
        return first;
    // Whole columns up to the batch size, at least one.
    int16_t next = first;
    for (int64_t markers = 0; next < end && IsPointColumn(table[static_cast<size_t>(next)]); ++next) {
        if (next > first && markers + plot.rowCount > FastDrawing.markersPerBatch)
            break;
        markers += plot.rowCount;
    }
    PollForAbort();
    // Each column locked as the driver locks it (a failed lock skips that
    // column alone), all held until the batch is painted.
    std::vector<int16_t> locked;
    int lockCount = 0;
    for (int16_t c = first; c < next; ++c) {
        if (LockColumns(plot, table) != 0)
            continue;
        ++lockCount;
        LowerPositiveMinimum(plot);
        if (table[static_cast<size_t>(c)].values)
            locked.push_back(c);
    }
    if (!DrawContext.abortDrawing && !locked.empty()) {
        PaintBackToFront(plot, table, locked, *pixels, bands_);
        const int16_t last = locked.back();
        LeaveStateOfLastMarker(plot, table[static_cast<size_t>(last)], last);
    }
    for (int k = 0; k < lockCount; ++k)
        UnlockColumns(plot, table);
    return next;
}
