#pragma once
// The pixels of each row that later shapes cover, as sorted runs that
// neither overlap nor touch: what a drawing painted last one first checks
// each run of an earlier shape against, so that a pixel is set once and
// ends as painting the shapes in order would leave it. Shapes of any kind
// and colour, a few runs a row where they pile up. Pure C++: no Qt.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace gdi::raster {

class RowCoverage {
public:
    // Rows 0 to height - 1, none of them covered.
    void reset(int height)
    {
        for (const int y : touched_) rows_[static_cast<std::size_t>(y)].clear();
        touched_.clear();
        rows_.resize(static_cast<std::size_t>(std::max(height, 0)));
    }

    // Calls paint(a, b) for each part [a, b) of [x0, x1) in row y that is
    // not covered yet, then covers [x0, x1). Row y must lie in the rows.
    template <class Paint>
    void cover(int y, int x0, int x1, Paint&& paint)
    {
        if (x0 >= x1) return;
        std::vector<Run>& row = rows_[static_cast<std::size_t>(y)];
        if (row.empty()) touched_.push_back(y);
        // The first run that reaches x0 (a run ending at x0 joins it).
        auto at = std::lower_bound(row.begin(), row.end(), x0, [](const Run& run, int x) { return run.x1 < x; });
        const auto first = at;
        int from = x0, joined0 = x0, joined1 = x1;
        for (; at != row.end() && at->x0 <= x1; ++at) {
            if (at->x0 > from) paint(from, at->x0);
            from = std::max(from, at->x1);
            joined0 = std::min(joined0, at->x0);
            joined1 = std::max(joined1, at->x1);
        }
        if (from < x1) paint(from, x1);
        if (first == at) {
            row.insert(first, Run{joined0, joined1});
            return;
        }
        *first = Run{joined0, joined1};
        row.erase(first + 1, at);
    }

    // Whether every pixel [x0, x1) of row y is covered.
    bool covers(int y, int x0, int x1) const
    {
        const std::vector<Run>& row = rows_[static_cast<std::size_t>(y)];
        const auto at = std::lower_bound(row.begin(), row.end(), x0, [](const Run& run, int x) { return run.x1 <= x; });
        return at != row.end() && at->x0 <= x0 && at->x1 >= x1;
    }

private:
    struct Run {
        int x0, x1;
    };
    std::vector<std::vector<Run>> rows_;
    std::vector<int> touched_;  // rows with runs
};

}  // namespace gdi::raster
