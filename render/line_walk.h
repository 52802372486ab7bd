#pragma once
// The walk along a column's rows that a line chart is drawn from: each row's
// point, spread evenly across the plot width, joined to the last point
// joined unless it lies too close to it. The call-for-call drawing and the
// drawing straight into pixels both take their segments from it.

#include "document/document.h"
#include "render/coordinates.h"
#include "render/line_chart.h"
#include "render/value_mapping.h"

#include <cstdint>
#include <cstdlib>

// Below this a line is drawn with one-pixel lines, never with shapes.
constexpr int16_t kThinnestShapedLine = 3;
// Points closer than this to the last joined point, both ways, are skipped.
constexpr int kMergeDistance = 2;

inline bool FarEnough(int16_t x, int16_t y, int16_t px, int16_t py)
{
    return std::abs(Low16(x - px)) > kMergeDistance || std::abs(Low16(y - py)) > kMergeDistance;
}

inline SegmentPosition PositionOfRow(int16_t r, int16_t rowCount)
{
    if (r == 1)
        return FirstSegment;
    return r == rowCount - 1 ? LastSegment : MiddleSegment;
}

// Walks rows 0 to rowCount - 1 (at least 2) of values: atRow(r) comes first
// at every row and stops the walk by returning false; segment(x1, y1, x2, y2,
// position) for each segment, from the last joined point to row r's.
template <class AtRow, class Segment>
void WalkSegments(const PlotLayout& plot, const float* values, AtRow&& atRow, Segment&& segment)
{
    const int16_t rowCount = plot.rowCount;
    int16_t px = 0;
    int16_t py = 0;
    for (int16_t r = 0; r < rowCount; ++r) {
        if (!atRow(r))
            return;
        const int16_t x = Low16(RowPosition(plot, r));
        const int16_t y = ValueToY(plot, values[r]);
        if (r == 0) {
            px = x;
            py = y;
            continue;
        }
        if (!FarEnough(x, y, px, py))
            continue;
        segment(px, py, x, y, PositionOfRow(r, rowCount));
        px = x;
        py = y;
    }
}
