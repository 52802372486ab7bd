/*
 * Collects the shapes of one layer as bits, the words of each pixel column lying together, then
 * writes only the pixels that no layer finished earlier has claimed. start() must come first,
 * since it sizes the bitsets; the add functions cut shapes to the band and set bits; finishLayer()
 * turns new bits into pixels, merges them into the covered set and empties the layer. It also
 * refreshes the covered runs kept per column, per block and for the band, which hidden() reads so
 * that later shapes can be dropped before they are worked out.
 */
#include "platform/gdi/raster/back_to_front_columns.h"

#include <algorithm>
#include <bit>
#include <climits>

namespace gdi::raster {

namespace {

constexpr uint64_t kAll = ~uint64_t{0};

// The first row at or after `from` whose bit is `value`, or `rows`.
int NextRow(const uint64_t* words, std::size_t count, int rows, int from, bool value)
{
    // Keeps words[w] in bounds: with 64 rows and from = 64, w would be 1, past the only word.
    if (from >= rows) return rows;
    std::size_t w = static_cast<std::size_t>(from) >> 6;
    uint64_t bits = (value ? words[w] : ~words[w]) & (kAll << (from & 63));
    while (bits == 0) {
        if (++w >= count) return rows;
        bits = value ? words[w] : ~words[w];
    }
    // The last word has spare bits past `rows`, which read as uncovered, so a search for false can
    // land there or beyond; the cut brings it back to `rows`.
    return std::min(static_cast<int>(w * 64) + std::countr_zero(bits), rows);
}

}  // namespace

void BackToFrontColumns::start(const DirectPixels& pixels, int left, int right)
{
    // Only the address is kept, so the pixels must outlive the last finishLayer().
    pixels_ = &pixels;
    const Box& visible = pixels.visible();
    left_ = std::max(left, visible.left);
    // Never less than left_, so a band outside the visible area gets zero columns rather than a
    // negative count.
    right_ = std::max(left_, std::min(right, visible.right));
    visibleTop_ = visible.top;
    rows_ = std::max(0, visible.bottom - visible.top);
    words_ = (static_cast<std::size_t>(rows_) + 63) / 64;
    const auto columns = static_cast<std::size_t>(right_ - left_);
    layer_.assign(columns * words_, 0);
    covered_.assign(columns * words_, 0);
    solid_.assign(columns, Solid{});
    blockSolid_.assign((columns + kBlock - 1) / kBlock, Solid{});
    bandSolid_ = Solid{};
    // An inverted, empty range: the first shape's min and max set it, and finishLayer() loops over
    // nothing if no shape arrives.
    touchedLeft_ = right_;
    touchedRight_ = left_;
    touchedFirstWord_ = words_;
    touchedEndWord_ = 0;
}

// May answer false for covered rows, because each column remembers just one run; that costs work
// but no wrong pixel. Shapes of the layer still being collected do not count, as the runs change
// only in finishLayer().
bool BackToFrontColumns::hidden(int left, int right, int top, int bottom) const
{
    top = std::max(top - visibleTop_, 0);
    bottom = std::min(bottom - visibleTop_, rows_);
    left = std::max(left, left_);
    right = std::min(right, right_);
    if (top >= bottom || left >= right) return true;
    if (bandSolid_.holds(top, bottom)) return true;
    // Block by block; column by column only in a block that does not hold it all.
    for (int block = (left - left_) / kBlock; block <= (right - 1 - left_) / kBlock; ++block) {
        if (blockSolid_[static_cast<std::size_t>(block)].holds(top, bottom)) continue;
        const int end = std::min(right, left_ + (block + 1) * kBlock);
        for (int x = std::max(left, left_ + block * kBlock); x < end; ++x)
            if (!solid_[static_cast<std::size_t>(x - left_)].holds(top, bottom)) return false;
    }
    return true;
}

// Needs 0 <= top < bottom <= rows_, which add() ensures. Rows [3, 70) set bits 3 to 63 of word 0
// through head, and bits 0 to 5 of word 1 through tail. Taking bottom - 1 keeps the shifts within
// 0 to 63, even when bottom is a multiple of 64.
void BackToFrontColumns::setRows(uint64_t* words, int top, int bottom)
{
    const auto first = static_cast<std::size_t>(top) >> 6;
    const auto last = static_cast<std::size_t>(bottom - 1) >> 6;
    const uint64_t head = kAll << (top & 63);
    const uint64_t tail = kAll >> (63 - ((bottom - 1) & 63));
    if (first == last) {
        words[first] |= head & tail;
        return;
    }
    words[first] |= head;
    for (std::size_t w = first + 1; w < last; ++w) words[w] = kAll;
    words[last] |= tail;
}

void BackToFrontColumns::add(int x, int top, int bottom)
{
    top = std::max(top - visibleTop_, 0);
    bottom = std::min(bottom - visibleTop_, rows_);
    if (top >= bottom || x < left_ || x >= right_) return;
    setRows(layerWords(x), top, bottom);
    // finishLayer() visits only this rectangle, so whatever sets layer bits must widen it, or
    // those bits would stay behind for a later layer.
    touchedLeft_ = std::min(touchedLeft_, x);
    touchedRight_ = std::max(touchedRight_, x + 1);
    touchedFirstWord_ = std::min(touchedFirstWord_, static_cast<std::size_t>(top) >> 6);
    touchedEndWord_ = std::max(touchedEndWord_, (static_cast<std::size_t>(bottom - 1) >> 6) + 1);
}

// The runs of a polygon fillPolygon works out, added to the layer.
class BackToFrontColumns::LayerRows final : public SpanSink {
public:
    explicit LayerRows(BackToFrontColumns& band) : band_(band)
    {
        firstRow = band.visibleTop_;
        // Inclusive, unlike the half-open ranges elsewhere. span() still tests every row itself,
        // so the result does not depend on the rasterizer heeding these limits.
        lastRow = band.visibleTop_ + band.rows_ - 1;
    }
    void span(int y, int x0, int x1) override
    {
        const int top = y - band_.visibleTop_;
        if (top < 0 || top >= band_.rows_) return;
        const uint64_t bit = uint64_t{1} << (top & 63);
        const auto word = static_cast<std::size_t>(top >> 6);
        const int first = std::max(x0, band_.left_), end = std::min(x1, band_.right_);
        if (first >= end) return;
        for (int x = first; x < end; ++x) band_.layerWords(x)[word] |= bit;
        band_.touchedLeft_ = std::min(band_.touchedLeft_, first);
        band_.touchedRight_ = std::max(band_.touchedRight_, end);
        band_.touchedFirstWord_ = std::min(band_.touchedFirstWord_, word);
        band_.touchedEndWord_ = std::max(band_.touchedEndWord_, word + 1);
    }

private:
    BackToFrontColumns& band_;
};

Box BackToFrontColumns::PolygonBounds(std::span<const POINT> corners)
{
    Box bounds{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const POINT& corner : corners) {
        bounds.left = std::min<int>(bounds.left, corner.x);
        bounds.top = std::min<int>(bounds.top, corner.y);
        // One past the greatest corner, as the box is half-open and an outline can set the
        // corner's own pixel.
        bounds.right = std::max<int>(bounds.right, corner.x + 1);
        bounds.bottom = std::max<int>(bounds.bottom, corner.y + 1);
    }
    return bounds;
}

void BackToFrontColumns::addPolygon(std::span<const POINT> corners)
{
    switch (convex_.start(corners)) {
    case ConvexColumns::Outline::Empty: return;
    case ConvexColumns::Outline::Convex:
        // The bounds are valid only after start() gave Convex, so this test follows it, yet still
        // precedes the walk down the columns.
        if (hidden(convex_.left(), convex_.right(), convex_.top(), convex_.bottom())) return;
        convex_.visit(left_, right_, [this](int x, int top, int bottom) { add(x, top, bottom); });
        return;
    case ConvexColumns::Outline::Refused: {
        const Box bounds = PolygonBounds(corners);
        if (hidden(bounds.left, bounds.right, bounds.top, bounds.bottom)) return;
        LayerRows rows(*this);
        rowByRow_.fillPolygon(corners, rows);
        return;
    }
    }
}

void BackToFrontColumns::addPolygonOutline(std::span<const POINT> corners)
{
    const Box bounds = PolygonBounds(corners);
    // The size test also keeps the inverted box of an empty span away from hidden().
    if (corners.size() < 2 || hidden(bounds.left, bounds.right, bounds.top, bounds.bottom)) return;
    LayerRows rows(*this);
    for (std::size_t i = 0; i < corners.size(); ++i)
        rowByRow_.thinLine(corners[i], corners[i + 1 < corners.size() ? i + 1 : 0], rows);
}

void BackToFrontColumns::addThinLine(POINT from, POINT to)
{
    const POINT ends[] = {from, to};
    const Box bounds = PolygonBounds(ends);
    if (hidden(bounds.left, bounds.right, bounds.top, bounds.bottom)) return;
    // Column by column: an upright line (most of a line chart of many rows)
    // is one run, not a row at a time.
    ThinLineColumns(from, to, [this](int x, int top, int bottom) { add(x, top, bottom); });
}

void BackToFrontColumns::addEllipse(const Box& box)
{
    if (box.empty() || hidden(box.left, box.right, box.top, box.bottom)) return;
    LayerRows rows(*this);
    rowByRow_.fillEllipse(box, rows);
}

void BackToFrontColumns::addEllipseOutline(const Box& box)
{
    if (box.empty() || hidden(box.left, box.right, box.top, box.bottom)) return;
    LayerRows rows(*this);
    rowByRow_.frameEllipse(box, 1, rows);
}

void BackToFrontColumns::add(const ColumnStamp& stamp, int x, int y)
{
    if (hidden(stamp.left() + x, stamp.right() + x, stamp.top() + y, stamp.bottom() + y)) return;
    const int first = std::max(stamp.left() + x, left_);
    const int end = std::min(stamp.right() + x, right_);
    for (int column = first; column < end; ++column) {
        // The stamp is indexed in its own coordinates: put at x = 100, band column 97 reads stamp
        // column -3. Rows are left uncut here, since add() cuts them.
        const ColumnStamp::Rows& rows = stamp.rows(column - x);
        add(column, rows.top + y, rows.bottom + y);
    }
}

void BackToFrontColumns::finishLayer(uint32_t pixel)
{
    bool grew = false;
    for (int x = touchedLeft_; x < touchedRight_; ++x) {
        uint64_t* layer = layerWords(x);
        uint64_t* covered = coveredWords(x);
        bool fresh = false;
        for (std::size_t w = touchedFirstWord_; w < touchedEndWord_; ++w) {
            // Must be taken before the layer is merged into covered, or no bit would look new and
            // nothing would be painted.
            uint64_t bits = layer[w] & ~covered[w];
            covered[w] |= layer[w];
            layer[w] = 0;
            fresh = fresh || bits != 0;
            const int row = visibleTop_ + static_cast<int>(w * 64);
            // Each pass clears the lowest set bit, so 1010 in binary paints rows 1 and 3 of the
            // word and stops. With visibleTop_ = 5, bit 3 of word 1 is image row 72.
            for (; bits != 0; bits &= bits - 1) *pixels_->at(x, row + std::countr_zero(bits)) = pixel;
        }
        if (fresh) {
            noteSolid(x);
            grew = true;
        }
    }
    touchedLeft_ = right_;
    touchedRight_ = left_;
    touchedFirstWord_ = words_;
    touchedEndWord_ = 0;
    // Comes after every noteSolid() call, because the block runs are built from the column runs;
    // without new pixels they are all still right.
    if (grew) noteBlocks();
}

// The rows the runs of all columns of each block, and of the band, hold.
void BackToFrontColumns::noteBlocks()
{
    // Intersects two runs: [10, 50) and [20, 60) leave [20, 50). Runs that do not meet, such as
    // [0, 40) and [50, 90), leave the inverted [50, 40), which holds no non-empty range of rows.
    const auto meet = [](Solid& common, const Solid& solid) {
        common.top = std::max(common.top, solid.top);
        common.bottom = std::min(common.bottom, solid.bottom);
    };
    // Starts from all rows, which an intersection leaves unchanged; starting from an empty run
    // would keep it empty.
    bandSolid_ = Solid{0, rows_};
    for (std::size_t block = 0; block < blockSolid_.size(); ++block) {
        Solid common{0, rows_};
        const std::size_t end = std::min(solid_.size(), (block + 1) * kBlock);
        for (std::size_t k = block * kBlock; k < end; ++k) meet(common, solid_[k]);
        blockSolid_[block] = common;
        meet(bandSolid_, common);
    }
}

// The longest run of covered rows in column x.
void BackToFrontColumns::noteSolid(int x)
{
    const uint64_t* covered = coveredWords(x);
    Solid longest;
    for (int row = NextRow(covered, words_, rows_, 0, true); row < rows_;) {
        const int end = NextRow(covered, words_, rows_, row, false);
        // Runs [3, 10) and [20, 41) give [20, 41); on a tie the upper one stays. As coverage grows
        // the longest run may move elsewhere, and hidden() then no longer vouches for the old
        // rows, though they remain covered.
        if (end - row > longest.bottom - longest.top) longest = Solid{row, end};
        row = NextRow(covered, words_, rows_, end, true);
    }
    solid_[static_cast<std::size_t>(x - left_)] = longest;
}

}  // namespace gdi::raster
