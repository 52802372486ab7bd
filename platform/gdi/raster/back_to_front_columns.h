#pragma once
// Paints layers of one-colour shapes back to front within a band of pixel
// columns: the last layer first, each earlier one only where no later one
// covers it, so that every pixel is set once and ends as painting the layers
// front to back, each shape over the ones before, would leave it. A layer is
// the union of its shapes (they all overwrite in its one colour), kept per
// pixel column as a bitset of rows, and so is what the later layers cover.
// The shapes come as runs of rows per column (ConvexColumns, ColumnStamp).
// A band owns its columns' pixels: bands of one image can be painted on
// threads of their own. Pure C++: no Qt.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gdi/raster/column_stamp.h"
#include "platform/gdi/raster/convex_columns.h"
#include "platform/gdi/raster/direct_pixels.h"
#include "platform/gdi/raster/span_rasterizer.h"

namespace gdi::raster {

class BackToFrontColumns {
public:
    // Starts on the pixel columns [left, right) of the visible area, with
    // nothing covered.
    void start(const DirectPixels& pixels, int left, int right);

    int left() const { return left_; }
    int right() const { return right_; }

    // Whether the rows [top, bottom) of every pixel column of [left, right)
    // in the band are known to be covered by the later layers, so that a
    // shape inside that box adds nothing (rows outside the visible area
    // count as covered). Cheap: it asks before a shape is worked out.
    bool hidden(int left, int right, int top, int bottom) const;

    // Adds the rows [top, bottom) of pixel column x of the band to the layer
    // being painted, as far as they are visible.
    void add(int x, int top, int bottom);
    // Adds what fillPolygon fills of the polygon through `corners` (closed
    // back to the first), or the stamp put with its origin at (x, y), where
    // they reach the band. A convex polygon is worked out column by column,
    // any other row by row.
    void addPolygon(std::span<const POINT> corners);
    void add(const ColumnStamp& stamp, int x, int y);
    // What a one-pixel pen sets outlining the polygon through `corners`
    // (closed back to the first).
    void addPolygonOutline(std::span<const POINT> corners);
    // What thinLine sets from `from` up to `to`.
    void addThinLine(POINT from, POINT to);
    // What fillEllipse fills, and what a one-pixel pen sets framing it, of
    // the box, where they reach the band.
    void addEllipse(const Box& box);
    void addEllipseOutline(const Box& box);

    // Sets the layer's pixels no later layer covers to `pixel`, then
    // counts the layer as covering and starts the next one, empty.
    void finishLayer(uint32_t pixel);

private:
    uint64_t* layerWords(int x) { return &layer_[static_cast<std::size_t>(x - left_) * words_]; }
    uint64_t* coveredWords(int x) { return &covered_[static_cast<std::size_t>(x - left_) * words_]; }
    const uint64_t* coveredRow(int row) const { return &coveredByRow_[static_cast<std::size_t>(row) * rowWords_]; }
    void setRows(uint64_t* words, int top, int bottom);
    class LayerRows;
    bool markWantedRows(const Box& box, int& first, int& last);
    // The pixels of a polygon through `corners` and of its outline lie in
    // this box.
    static Box PolygonBounds(std::span<const POINT> corners);
    void noteSolid(int x, int top, int bottom);
    void noteBlocks();

    const DirectPixels* pixels_ = nullptr;
    int left_ = 0, right_ = 0;
    int visibleTop_ = 0, rows_ = 0;
    std::size_t words_ = 0;
    // Per column, words_ words of rows counted from the visible top.
    std::vector<uint64_t> layer_;
    std::vector<uint64_t> covered_;
    // The same bits row by row, rowWords_ words a row from the band's
    // left: what the runs of a shape worked out row by row look up.
    std::size_t rowWords_ = 0;
    std::vector<uint64_t> coveredByRow_;
    // The rows of the shape being worked out that are worth its work.
    std::vector<uint64_t> wanted_;
    // Per column, one run of covered rows [top, bottom), the longest seen,
    // for hidden(); the rows every column of a block of kBlock columns has
    // in its run, and those every column of the band has.
    struct Solid {
        int top = 0, bottom = 0;
        bool holds(int rowTop, int rowBottom) const { return top <= rowTop && rowBottom <= bottom; }
    };
    static constexpr int kBlock = 8;
    std::vector<Solid> solid_;
    std::vector<Solid> blockSolid_;
    Solid bandSolid_;
    // The columns the layer has reached so far: [touchedLeft_, touchedRight_),
    // and the words of rows: [touchedFirstWord_, touchedEndWord_). A layer of
    // one arrow or diamond is a small part of a tall band.
    int touchedLeft_ = 0, touchedRight_ = 0;
    std::size_t touchedFirstWord_ = 0, touchedEndWord_ = 0;
    ConvexColumns convex_;
    SpanRasterizer rowByRow_;
};

}  // namespace gdi::raster
