#include "bars/bar_bitmap_path.h"

#include "bars/bar_chart.h"
#include "bars/bar_slots.h"
#include "bars/bars_state.h"
#include "document/color_schemes.h"
#include "document/column_blocks.h"
#include "platform/gdi/direct_drawing.h"
#include "platform/kernel/parallel_work.h"
#include "render/draw_context.h"
#include "render/fast_drawing.h"
#include "render/poll_for_abort.h"
#include "render/row_search.h"
#include "render/value_mapping.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

// One band of pixel columns and the painter that covers it.
struct PlainBarPainter::Band {
    gdi::raster::Box area;
    std::optional<gdi::DirectPixels> pixels;  // the band's view, held while its painter runs
    gdi::raster::BackToFrontBoxes painter;
};

namespace {

bool IsBarColumn(const DataColumn& column)
{
    return column.dataType == 0 && column.chartKind == ChartKind::Bar;
}

// The bars of the column once the renderer has lowered a positive minimum,
// when every one of them is a Rectangle filled in the series colour from
// the value to the zero line, framed by one pen pixel, with every edge in
// 16 bits (so that all of them reach the row below the zero line).
std::optional<ColumnBars> PlainBars(const PlotLayout& plot, const DataColumn& column, int16_t c)
{
    if (!IsBarColumn(column))
        return std::nullopt;
    PlotLayout lowered = plot;
    LowerPositiveMinimum(lowered);
    if (ValueToY(lowered, 0.0f) >= INT16_MAX)
        return std::nullopt;
    std::optional<ColumnBars> bars = BarsInRange(lowered, column.barWidthPercent, c);
    if (!bars)
        return std::nullopt;
    return DrawsAsSimpleBar(column.style, bars->barWidth) ? bars : std::nullopt;
}

// The columns of one batch, each with its bars.
struct BatchColumn {
    int16_t index;
    ColumnBars bars;
};

// The rows [first, end) of column c whose bars reach pixel columns
// [left, right). Slots step one way along the rows (right, or left for a
// plot drawn right to left), so those rows follow each other.
std::pair<int32_t, int32_t> RowsReaching(const PlotLayout& plot, int16_t c, const ColumnBars& bars, int left,
                                         int right)
{
    const int32_t rows = plot.rowCount;
    auto barLeft = [&](int32_t i) { return plot.left + SlotPosition(plot, i, c) + bars.offset; };
    auto beforeRight = [&](int32_t i) { return barLeft(i) < right; };
    auto pastLeft = [&](int32_t i) { return barLeft(i) + bars.barWidth + 1 > left; };
    if (rows < 2 || barLeft(0) <= barLeft(rows - 1))
        return {FirstRowWhere(rows, pastLeft), FirstRowWhere(rows, [&](int32_t i) { return !beforeRight(i); })};
    return {FirstRowWhere(rows, beforeRight), FirstRowWhere(rows, [&](int32_t i) { return !pastLeft(i); })};
}

using BarBand = PlainBarPainter::Band;

// The bars of the batch's columns that reach the band, last to first.
void PaintBandBackToFront(const PlotLayout& plot, std::span<DataColumn> table, std::span<const BatchColumn> batch,
                          int zeroBoundary, BarBand& band)
{
    for (auto at = batch.rbegin(); at != batch.rend(); ++at) {
        const DataColumn& column = table[static_cast<size_t>(at->index)];
        const ColumnBars& bars = at->bars;
        const COLORREF color = seriesColor(at->index);
        const uint32_t fill = gdi::PixelOf(color);
        const uint32_t frame = bars.barWidth > kWidestSelfOutlinedBar ? gdi::PixelOf(RGB(0, 0, 0)) : fill;
        const auto [first, end] = RowsReaching(plot, at->index, bars, band.area.left, band.area.right);
        if (first >= end)
            continue;
        SlotPositions slots(plot, at->index, end - 1);
        for (int32_t i = end - 1; i >= first; --i, slots.previous()) {
            const int16_t left = static_cast<int16_t>(plot.left + slots.position() + bars.offset);
            const gdi::raster::Box box = gdi::raster::OrderedBox(
                left, ValueToY(plot, column.values[i]), static_cast<int16_t>(left + bars.barWidth + 1),
                static_cast<int16_t>(zeroBoundary));
            band.painter.paintUnder(box, fill, frame);
        }
    }
}

// Paints the bars of the batch's columns last to first, each pixel once, in
// bands of pixel columns side by side: no pixel column depends on another.
void PaintBackToFront(const PlotLayout& plot, std::span<DataColumn> table, std::span<const BatchColumn> batch,
                      std::vector<BarBand>& bands)
{
    const std::optional<gdi::DirectPixels> pixels = gdi::DirectPixelsOf(DrawContext.hdc);
    if (!pixels)
        return;
    // Rectangle(left, valueY, right + 1, baseY + 1): every bar's rows meet
    // the boundary below the zero line.
    const int zeroBoundary = ValueToY(plot, 0.0f) + 1;
    constexpr int kNarrowestBand = 64;
    // Threads only where there are more bars than starting them costs.
    constexpr int64_t kFewestBarsAThread = 1 << 15;
    const int64_t bars = int64_t{plot.rowCount} * static_cast<int64_t>(batch.size());
    const std::vector<gdi::raster::Box> areas =
        PixelColumnBands(pixels->visible(), FastDrawingThreads(bars, kFewestBarsAThread), kNarrowestBand);
    bands.resize(areas.size());
    for (std::size_t k = 0; k < areas.size(); ++k)
        bands[k].area = areas[k];
    RunInParallel(bands.size(), [&](std::size_t k) {
        BarBand& band = bands[k];
        band.pixels.emplace(pixels->at(0, 0), pixels->wordsPerLine(), band.area);
        band.painter.start(*band.pixels, zeroBoundary);
        PaintBandBackToFront(plot, table, batch, zeroBoundary, band);
    });
}

// What the renderer leaves in the shared descriptions after the last bar of
// a column: the dark brush's colour and the bar's pen.
void LeaveDescriptionsOfLastBar(const BatchColumn& column)
{
    const COLORREF color = seriesColor(column.index);
    DrawContext.logBrush.lbStyle = BS_SOLID;
    DrawContext.logBrush.lbColor = DarkerShade(color);
    DrawContext.logPen = LOGPEN{PS_SOLID, POINT{0, 0},
                                column.bars.barWidth > kWidestSelfOutlinedBar ? RGB(0, 0, 0) : color};
}

int16_t DrawPlainBatch(PlotLayout& plot, std::span<DataColumn> table, int16_t first, int16_t end,
                       std::vector<BarBand>& bands)
{
    // Whole columns up to the batch size, at least one.
    std::vector<BatchColumn> batch;
    int64_t bars = 0;
    for (int16_t c = first; c < end; ++c) {
        const std::optional<ColumnBars> plain = PlainBars(plot, table[static_cast<size_t>(c)], c);
        if (!plain || (!batch.empty() && bars + plot.rowCount > FastDrawing.barsPerBatch))
            break;
        batch.push_back(BatchColumn{c, *plain});
        bars += plot.rowCount;
    }
    const int16_t next = static_cast<int16_t>(first + static_cast<int16_t>(batch.size()));
    PollForAbort();
    // Each column locked as the driver locks it (a failed lock skips that
    // column alone), all held until the batch is painted.
    std::vector<BatchColumn> locked;
    int lockCount = 0;
    for (const BatchColumn& column : batch) {
        if (LockColumns(plot, table) != 0)
            continue;
        ++lockCount;
        LowerPositiveMinimum(plot);
        SeedRandom(100);
        if (table[static_cast<size_t>(column.index)].values)
            locked.push_back(column);
    }
    if (!DrawContext.abortDrawing && !locked.empty()) {
        PaintBackToFront(plot, table, locked, bands);
        LeaveDescriptionsOfLastBar(locked.back());
    }
    for (int k = 0; k < lockCount; ++k)
        UnlockColumns(plot, table);
    return next;
}

}  // namespace

PlainBarPainter::PlainBarPainter() = default;
PlainBarPainter::~PlainBarPainter() = default;
PlainBarPainter::PlainBarPainter(PlainBarPainter&&) noexcept = default;
PlainBarPainter& PlainBarPainter::operator=(PlainBarPainter&&) noexcept = default;

int16_t DrawBarColumnsIntoPixels(PlotLayout& plot, std::span<DataColumn> table, int16_t first)
{
    return BarFastPathStorage.draw(plot, table, first);
}

int16_t PlainBarPainter::draw(PlotLayout& plot, std::span<DataColumn> table, int16_t first)
{
    const int16_t end = static_cast<int16_t>(std::min<size_t>(static_cast<size_t>(std::max<int16_t>(plot.columnCount, 0)), table.size()));
    if (first >= end || !IsBarColumn(table[static_cast<size_t>(first)]) || !gdi::DirectPixelsOf(DrawContext.hdc))
        return first;
    if (PlainBars(plot, table[static_cast<size_t>(first)], first))
        return DrawPlainBatch(plot, table, first, end, bands_);
    if (LockColumns(plot, table) == 0) {
        RenderBarColumnWithColumnObjects(plot, table[static_cast<size_t>(first)], first);
        UnlockColumns(plot, table);
    }
    return static_cast<int16_t>(first + 1);
}
