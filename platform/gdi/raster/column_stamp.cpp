#include "platform/gdi/raster/column_stamp.h"

#include <algorithm>
#include <climits>

#include "platform/gdi/raster/span_rasterizer.h"

namespace gdi::raster {

namespace {

struct Run {
    int y, x0, x1;
};

class RunList final : public SpanSink {
public:
    void span(int y, int x0, int x1) override { runs.push_back(Run{y, x0, x1}); }
    std::vector<Run> runs;
};

}  // namespace

std::optional<ColumnStamp> ColumnStamp::FilledEllipse(int width, int height)
{
    RunList shape;
    ShiftCheck check;
    SpanRasterizer rasterizer;
    rasterizer.setShiftCheck(&check);
    rasterizer.fillEllipse(Box{0, 0, width, height}, shape);
    if (!check.movable()) return std::nullopt;

    ColumnStamp stamp;
    if (shape.runs.empty()) return stamp;
    // Row by row, top down: a column's rows are one run when each row that
    // reaches it follows the last one that did.
    std::stable_sort(shape.runs.begin(), shape.runs.end(), [](const Run& a, const Run& b) { return a.y < b.y; });
    int left = INT_MAX, right = INT_MIN;
    for (const Run& run : shape.runs) {
        left = std::min(left, run.x0);
        right = std::max(right, run.x1);
    }
    stamp.left_ = left;
    stamp.top_ = shape.runs.front().y;
    stamp.bottom_ = shape.runs.back().y + 1;
    stamp.columns_.assign(static_cast<std::size_t>(right - left), Rows{});
    for (const Run& run : shape.runs) {
        for (int x = run.x0; x < run.x1; ++x) {
            Rows& rows = stamp.columns_[static_cast<std::size_t>(x - left)];
            if (rows.top == rows.bottom) {
                rows = Rows{run.y, run.y + 1};
            } else if (rows.bottom == run.y) {
                ++rows.bottom;
            } else {
                return std::nullopt;  // a gap, or a pixel set twice
            }
        }
    }
    return stamp;
}

}  // namespace gdi::raster
