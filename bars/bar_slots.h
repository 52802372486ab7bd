#pragma once
// Where the bars of one column stand, worked out once for the column rather
// than once a bar: the slot of row i starts at
//   left + ((i * columnCount + c) * width / columnCount) / rowCount
// and the step from one row's slot to the next is found without a division.

#include "document/document.h"

#include <cstdint>
#include <optional>

// Narrower bars are always drawn as Simple Bars; 3 units or less get an
// outline in their own colour, so no dark edge swallows them.
constexpr int kNarrowestStyledBar = 5;
constexpr int kWidestSelfOutlinedBar = 3;

// The bars of a column that no 16-bit coordinate wraps around for: all of
// them the same width, starting `offset` right of their slot.
struct ColumnBars {
    int32_t offset;    // the margin of a narrowed bar
    int32_t barWidth;  // right - left of every bar, at least 1
};

// Nothing when some bar of column c would have an edge (or its Rectangle
// corner one beyond the right edge) outside the 16-bit range; the drawing
// calls then take those edges as their low 16 bits, and only the
// call-for-call drawing gets them right.
std::optional<ColumnBars> BarsInRange(const PlotLayout& plot, int16_t barWidthPercent, int16_t c);

// The slot positions (relative to plot.left) of column c, row by row, up
// or down. The nested quotient equals one quotient by columnCount x rowCount,
// kept as quotient and remainder and stepped by constants. Needs
// columnCount > 0 and rowCount > 0.
class SlotPositions {
public:
    SlotPositions(const PlotLayout& plot, int32_t c, int32_t row);
    int32_t position() const { return negative_ ? -quotient_ : quotient_; }
    void next()
    {
        quotient_ += stepQuotient_;
        remainder_ += stepRemainder_;
        if (remainder_ >= divisor_) {
            remainder_ -= divisor_;
            ++quotient_;
        }
    }
    void previous()
    {
        quotient_ -= stepQuotient_;
        remainder_ -= stepRemainder_;
        if (remainder_ < 0) {
            remainder_ += divisor_;
            --quotient_;
        }
    }

private:
    int64_t divisor_;
    int64_t quotient_;
    int64_t remainder_;
    int64_t stepQuotient_;
    int64_t stepRemainder_;
    bool negative_;
};

// Row i's slot position as the bar renderer writes it.
int64_t SlotPosition(const PlotLayout& plot, int32_t i, int32_t c);

// Where one bar is drawn across the plot: the bar style gets left and right,
// and the Rectangle of a plain bar reaches right itself.
struct BarSpan {
    int16_t left;
    int16_t right;
};

// Row i's slot for column c, in 16 bits as the bar renderer draws it.
BarSpan BarSlot(const PlotLayout& plot, int32_t i, int32_t c);

// The bar drawn in row i's slot of column c: the slot narrowed (or widened)
// to percent of its width about its middle, at least one unit wide. The
// renderer draws every bar here, and the window's value readout finds the
// bar under the pointer with it.
BarSpan DrawnBarSpan(const PlotLayout& plot, int32_t i, int32_t c, int16_t percent);
