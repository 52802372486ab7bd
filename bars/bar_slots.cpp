#include "bars/bar_slots.h"

#include "render/coordinates.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool Fits16(int64_t value) { return value >= INT16_MIN && value <= INT16_MAX; }

// Every edge the drawing of a bar in the slot at `slotLeft` goes through.
bool EdgesFit(int64_t slotLeft, int32_t slotWidth, const ColumnBars& bars)
{
    const int64_t left = slotLeft + bars.offset;
    const int64_t narrowedRight = slotLeft + slotWidth - bars.offset;
    return Fits16(slotLeft) && Fits16(slotLeft + slotWidth) && Fits16(left) && Fits16(narrowedRight) &&
           Fits16(left + bars.barWidth + 1) && bars.barWidth <= INT16_MAX;
}

}  // namespace

int64_t SlotPosition(const PlotLayout& plot, int32_t i, int32_t c)
{
    const int64_t columnCount = plot.columnCount;
    const int64_t rowCount = plot.rowCount;
    // Multiplying before dividing keeps slots spread over the whole width; the 64-bit operands
    // keep the product from overflowing.
    return (i * columnCount + c) * plot.width / columnCount / rowCount;
}

std::optional<ColumnBars> BarsInRange(const PlotLayout& plot, int16_t barWidthPercent, int16_t c)
{
    if (plot.columnCount <= 0 || plot.rowCount <= 0)
        return std::nullopt;
    const int32_t slotWidth = plot.width / plot.columnCount / plot.rowCount;
    ColumnBars bars{0, slotWidth};
    if (barWidthPercent != 100) {
        const int32_t barWidth = slotWidth * barWidthPercent / 100;
        // A slot of 10 at 75 percent gives 7, margin 3 >> 1 = 1 and final width 8: an odd
        // remainder widens the bar.
        bars.offset = (slotWidth - barWidth) >> 1;
        bars.barWidth = slotWidth - 2 * bars.offset;
    }
    bars.barWidth = std::max(bars.barWidth, 1);
    // Slot positions run one way from row 0 to the last: the ends bound them.
    for (int32_t row : {0, plot.rowCount - 1})
        if (!EdgesFit(plot.left + SlotPosition(plot, row, c), slotWidth, bars))
            return std::nullopt;
    return bars;
}

SlotPositions::SlotPositions(const PlotLayout& plot, int32_t c, int32_t row)
    : divisor_(int64_t{plot.columnCount} * plot.rowCount), negative_(plot.width < 0)
{
    // Truncation toward zero: the quotient of the magnitudes, signed.
    const int64_t width = std::llabs(plot.width);
    // With width 100, 2 columns, 3 rows and c = 1, row 0 gives 16 remainder 4; the step 33
    // remainder 2 carries to 50 remainder 0, as SlotPosition gives for row 1.
    const int64_t dividend = (int64_t{row} * plot.columnCount + c) * width;
    quotient_ = dividend / divisor_;
    remainder_ = dividend % divisor_;
    const int64_t step = int64_t{plot.columnCount} * width;
    stepQuotient_ = step / divisor_;
    stepRemainder_ = step % divisor_;
}

// The product can pass 32 bits in a large document (16384 rows of 301
// columns on a wide plot), so it is taken in 64: where 32 bits suffice the
// result is the same.
BarSpan BarSlot(const PlotLayout& plot, int32_t i, int32_t c)
{
    const int16_t left = Low16(static_cast<int32_t>(plot.left + SlotPosition(plot, i, c)));
    const int32_t slotWidth = plot.width / plot.columnCount / plot.rowCount;
    return {left, Low16(left + slotWidth)};
}

// The margin is halved by an arithmetic shift (rounding toward minus
// infinity).
BarSpan DrawnBarSpan(const PlotLayout& plot, int32_t i, int32_t c, int16_t percent)
{
    BarSpan bar = BarSlot(plot, i, c);
    if (percent != 100) {
        const int32_t slotWidth = bar.right - bar.left;
        const int32_t barWidth = slotWidth * percent / 100;
        const int32_t margin = (slotWidth - barWidth) >> 1;
        bar.left = Low16(bar.left + margin);
        bar.right = Low16(bar.right - margin);
    }
    if (bar.right <= bar.left)
        bar.right = Low16(bar.left + 1);
    return bar;
}
