#pragma once
// Line charts: the rows of a column spread evenly across the plot width and
// joined by segments. A hair line is plain one-pixel lines; a thicker line is
// built from filled shapes (render/line_shapes.h) by the routine of the
// column's line style, one segment at a time.

#include "document/document.h"
#include "platform/gdi/gdi_types.h"
#include "render/style_table.h"

#include <array>
#include <cstdint>
#include <span>

// Where a segment lies in its line, for the styles that treat the two ends of
// the whole line differently. Only the row index decides it: a series of two
// rows has one segment, a FirstSegment.
enum SegmentPosition : int16_t {
    FirstSegment = 0,   // the segment that ends at row 1
    LastSegment = 1,    // the segment that ends at the last row
    MiddleSegment = 2,  // any other
};

// Where the shapes of a line style's segments go: the drawing calls into
// DrawContext.hdc, or a fast path that sets the pixels those calls would
// set. A style makes a segment only of these, in this order of calls.
class LineShapeTarget {
public:
    virtual ~LineShapeTarget() = default;
    // Joint(x, y, d): an ellipse in JointBox(x, y, d), filled with the brush.
    virtual void joint(int16_t x, int16_t y, int16_t d) = 0;
    // A polygon through the corners, filled with the brush and outlined
    // with the selected pen.
    virtual void polygon(std::span<const POINT> corners) = 0;
    // Selects the black one-pixel pen: the shapes after it, to the end of
    // the column, are outlined in black.
    virtual void outlineInBlack() = 0;
    // A one-pixel line from P1 up to P2, in the column's pen.
    virtual void hairLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2) = 0;
};

// The row of a segment's P2 and the rows of its series: the tapered styles'
// widths depend on them.
struct SegmentRows {
    int16_t row = 0;
    int16_t rowCount = 0;
};

// One segment from P1 (the earlier row) to P2 (the row being drawn), with the
// selected pen and brush, made of shapes given to `to`.
using LineRoutine = void (*)(LineShapeTarget& to, SegmentRows rows, int16_t x1, int16_t y1, int16_t x2,
                             int16_t y2, SegmentPosition position, int16_t thickness);

constexpr int kLineStyleCount = 10;
extern const std::array<StyleEntry<LineRoutine>, kLineStyleCount> LineStyles;

// Draws column c as a line chart. The column data is locked.
void RenderLineColumn(PlotLayout& plot, const DataColumn& column, int16_t c);

// Draws one segment in line style `style` with the calls into
// DrawContext.hdc, the row of P2 being DrawContext.currentRow of
// DrawContext.seriesRowCount; a style outside the table draws as Simple
// Line (0).
void DrawLineStyle(int16_t style, int16_t x1, int16_t y1, int16_t x2, int16_t y2, SegmentPosition position,
                   int16_t thickness);
// The same segment's shapes, given to `to`.
void LineStyleShapes(LineShapeTarget& to, SegmentRows rows, int16_t style, int16_t x1, int16_t y1, int16_t x2,
                     int16_t y2, SegmentPosition position, int16_t thickness);

// How far, in device units either way, the shapes of a segment of `style`
// `thickness` thick reach beyond its two points (while their coordinates
// keep to -16384..16383, where no sum or difference of two wraps).
int ShapeReach(int16_t style, int16_t thickness);

// Whether a column of `style` is drawn with the Simple Line routine: each
// segment a joint and a thick segment, or a plain line when hair thin.
bool DrawsAsSimpleLine(int16_t style);

// The name of line style n, or nullptr outside the table.
const char* LineStyleName(int16_t n);

// The thickness a line width code gives on a plot `plotWidth` units wide:
// 0 for Hair Line (and any unknown code), else a share of the width with a
// floor (Thin 1/200 and 5, Thick 1/100 and 8, Very Thick 1/50 and 16).
int16_t LineThickness(int16_t lineWidth, int16_t plotWidth);

// The width of a tapered line of `thickness` at row j of
// DrawContext.seriesRowCount rows: half the thickness at row 0, growing to
// about one and a half times it at the last row.
int16_t Taper(int16_t thickness, int16_t j);
// The same, for a series of `rowCount` rows.
int16_t Taper(int16_t thickness, int16_t j, int16_t rowCount);

// The circular cap of diameter d about (x, y), filled with the selected brush:
// an ellipse in the box JointBox gives.
void Joint(int16_t x, int16_t y, int16_t d);
RECT JointBox(int16_t x, int16_t y, int16_t d);
