#pragma once
// A shape's pixels as one run of rows in each of its pixel columns, worked
// out once at the origin and put down at whole-pixel offsets: the joints of
// a thick line are thousands of equal circles. Pure C++: no Qt.

#include <optional>
#include <vector>

namespace gdi::raster {

class ColumnStamp {
public:
    struct Rows {
        int top = 0, bottom = 0;  // [top, bottom); empty when top >= bottom
    };

    // The pixels SpanRasterizer::fillEllipse sets for the box (0, 0, width,
    // height), when the same box moved by any whole number of pixels within
    // the 16-bit range sets them moved alike (see ShiftCheck) and each pixel
    // column of them is one run of rows; else nothing, and the ellipses must
    // be worked out where they are.
    static std::optional<ColumnStamp> FilledEllipse(int width, int height);

    // The pixel columns [left, right) and rows [top, bottom) it covers, at
    // the origin.
    int left() const { return left_; }
    int right() const { return left_ + static_cast<int>(columns_.size()); }
    int top() const { return top_; }
    int bottom() const { return bottom_; }
    // The rows of column x, left <= x < right.
    const Rows& rows(int x) const { return columns_[static_cast<std::size_t>(x - left_)]; }

private:
    int left_ = 0, top_ = 0, bottom_ = 0;
    std::vector<Rows> columns_;
};

}  // namespace gdi::raster
