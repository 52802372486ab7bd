// The ten line styles: how one segment of a thick line is built from shapes
// and circular joints, and the table the renderer and the line options
// dialog reach them through.

#include "platform/gdi/gdi.h"
#include "render/coordinates.h"
#include "render/draw_context.h"
#include "render/line_chart.h"
#include "render/line_shapes.h"

#include <algorithm>
#include <optional>

namespace {

using Target = LineShapeTarget;

// The shapes of the arrow and diamond styles are outlined in black once
// they are big enough to show an outline; the pen stays selected until the
// renderer restores its objects. Both select it before every segment's
// shapes, so that a segment's shapes never depend on the segments before.
void SelectBlackOutline(Target& to, int16_t w)
{
    if (w > 2)
        to.outlineInBlack();
}

void Thick(Target& to, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t w)
{
    if (const std::optional<SegmentOffsetPair> offset = ThickSegmentOffset(x1, y1, x2, y2, w))
        to.polygon(QuadrilateralCorners(x1, y1, x2, y2, *offset, *offset));
}

void Arrow(Target& to, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t w)
{
    if (const auto corners = ArrowCorners(x1, y1, x2, y2, w))
        to.polygon(*corners);
}

void Tapered(Target& to, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t w1, int16_t w2)
{
    if (const auto corners = TaperedCorners(x1, y1, x2, y2, w1, w2))
        to.polygon(*corners);
}

// Consecutive segments meet in a joint at P2; the two ends of the whole line
// stay square.
void DrawSimpleLine(Target& to, SegmentRows, int16_t x1, int16_t y1, int16_t x2, int16_t y2, SegmentPosition pos,
                    int16_t w)
{
    if (w < 2) {
        to.hairLine(x1, y1, x2, y2);
        return;
    }
    if (pos != LastSegment)
        to.joint(x2, y2, w);
    Thick(to, x1, y1, x2, y2, w);
}

void DrawArrowOnEnd(Target& to, SegmentRows, int16_t x1, int16_t y1, int16_t x2, int16_t y2, SegmentPosition pos,
                    int16_t w)
{
    if (pos != LastSegment)
        to.joint(x2, y2, w);
    if (pos != FirstSegment)
        to.joint(x1, y1, w);
    if (pos == LastSegment)
        Arrow(to, x1, y1, x2, y2, w);
    else
        Thick(to, x1, y1, x2, y2, w);
}

void DrawArrowAtStart(Target& to, SegmentRows, int16_t x1, int16_t y1, int16_t x2, int16_t y2, SegmentPosition pos,
                      int16_t w)
{
    if (pos != LastSegment)
        to.joint(x2, y2, w);
    if (pos == FirstSegment)
        Arrow(to, x2, y2, x1, y1, w);  // the head points back at the line's start
    else
        Thick(to, x1, y1, x2, y2, w);
}

void DrawArrowBothEnds(Target& to, SegmentRows, int16_t x1, int16_t y1, int16_t x2, int16_t y2, SegmentPosition pos,
                       int16_t w)
{
    if (pos != LastSegment)
        to.joint(x2, y2, w);
    if (pos == FirstSegment)
        Arrow(to, x2, y2, x1, y1, w);
    else if (pos == LastSegment)
        Arrow(to, x1, y1, x2, y2, w);
    else
        Thick(to, x1, y1, x2, y2, w);
}

// Every segment is an arrow pointing to its end; no joints.
void DrawConnectedArrows(Target& to, SegmentRows, int16_t x1, int16_t y1, int16_t x2, int16_t y2, SegmentPosition,
                         int16_t w)
{
    SelectBlackOutline(to, w);
    Arrow(to, x1, y1, x2, y2, w);
}

// The tapered styles: the segment ending at row r runs from the width at
// row r - 1 to the width at row r, counted from the start (thin to thick)
// or from the end (thick to thin) of the series.
int16_t RowFromEnd(SegmentRows rows) { return Low16(rows.rowCount - rows.row); }

void DrawThinToThickRound(Target& to, SegmentRows rows, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                          SegmentPosition, int16_t w)
{
    const int16_t startWidth = Taper(w, Low16(rows.row - 1), rows.rowCount);
    const int16_t endWidth = Taper(w, rows.row, rows.rowCount);
    to.joint(x2, y2, endWidth);  // also after the last segment: the round thick end
    Tapered(to, x1, y1, x2, y2, startWidth, endWidth);
}

void DrawThickToThinRound(Target& to, SegmentRows rows, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                          SegmentPosition pos, int16_t w)
{
    const int16_t fromEnd = RowFromEnd(rows);
    const int16_t startWidth = Taper(w, fromEnd, rows.rowCount);
    const int16_t endWidth = Taper(w, Low16(fromEnd - 1), rows.rowCount);
    to.joint(x2, y2, endWidth);
    if (pos == FirstSegment)
        to.joint(x1, y1, startWidth);  // the round thick end
    Tapered(to, x1, y1, x2, y2, startWidth, endWidth);
}

void DrawThinToThickSquare(Target& to, SegmentRows rows, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                           SegmentPosition pos, int16_t w)
{
    const int16_t startWidth = Taper(w, Low16(rows.row - 1), rows.rowCount);
    const int16_t endWidth = Taper(w, rows.row, rows.rowCount);
    if (pos != LastSegment)
        to.joint(x2, y2, endWidth);
    Tapered(to, x1, y1, x2, y2, startWidth, endWidth);
}

void DrawThickToThinSquare(Target& to, SegmentRows rows, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                           SegmentPosition, int16_t w)
{
    const int16_t fromEnd = RowFromEnd(rows);
    const int16_t startWidth = Taper(w, fromEnd, rows.rowCount);
    const int16_t endWidth = Taper(w, Low16(fromEnd - 1), rows.rowCount);
    to.joint(x2, y2, endWidth);  // the thin end is round, the thick start square
    Tapered(to, x1, y1, x2, y2, startWidth, endWidth);
}

// One diamond per segment, its side corners half a thickness either side of
// the segment's midpoint.
void DrawDiamonds(Target& to, SegmentRows, int16_t x1, int16_t y1, int16_t x2, int16_t y2, SegmentPosition,
                  int16_t w)
{
    SelectBlackOutline(to, w);
    const SegmentOffsetPair offset = SegmentOffset(x1, y1, x2, y2, w);
    // The midpoint is 16-bit arithmetic: the sum wraps to 16 bits before it
    // is halved.
    const int32_t mx = Low16(x1 + x2) / 2;
    const int32_t my = Low16(y1 + y2) / 2;
    const POINT diamond[] = {
        {x1, y1},
        {Low16(mx - offset.ox), Low16(my + offset.oy)},
        {x2, y2},
        {Low16(mx + offset.ox), Low16(my - offset.oy)},
        {x1, y1},
    };
    to.polygon(diamond);
}

// The drawing calls themselves.
class CallsIntoTheContext final : public LineShapeTarget {
public:
    void joint(int16_t x, int16_t y, int16_t d) override { Joint(x, y, d); }
    void polygon(std::span<const POINT> corners) override
    {
        Polygon(DrawContext.hdc, corners.data(), static_cast<int>(corners.size()));
    }
    void outlineInBlack() override { SelectObject(DrawContext.hdc, HPEN(GetStockObject(BLACK_PEN))); }
    void hairLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2) override
    {
        MoveTo(DrawContext.hdc, x1, y1);
        LineTo(DrawContext.hdc, x2, y2);
    }
};

}  // namespace

const std::array<StyleEntry<LineRoutine>, kLineStyleCount> LineStyles{{
    {"Simple Line", DrawSimpleLine},
    {"Arrow on End", DrawArrowOnEnd},
    {"Arrow at Start", DrawArrowAtStart},
    {"Arrow on Both Ends", DrawArrowBothEnds},
    {"Connected Arrows", DrawConnectedArrows},
    {"Thin to Thick - Round End", DrawThinToThickRound},
    {"Thick to Thin - Round End", DrawThickToThinRound},
    {"Thin to Thick - Square End", DrawThinToThickSquare},
    {"Thick to Thin - Square End", DrawThickToThinSquare},
    {"Diamonds", DrawDiamonds},
}};

namespace {

// The table row a column of `style` is drawn with. No caller may pass a
// style beyond the table; should one slip through, it draws as a simple
// line rather than call through a stray pointer.
const StyleEntry<LineRoutine>& LineStyleRow(int16_t style)
{
    return LineStyles[static_cast<std::size_t>(style >= 0 && style < kLineStyleCount ? style : 0)];
}

}  // namespace

void DrawLineStyle(int16_t style, int16_t x1, int16_t y1, int16_t x2, int16_t y2, SegmentPosition position,
                   int16_t thickness)
{
    CallsIntoTheContext calls;
    LineStyleShapes(calls, SegmentRows{DrawContext.currentRow, DrawContext.seriesRowCount}, style, x1, y1, x2, y2,
                    position, thickness);
}

void LineStyleShapes(LineShapeTarget& to, SegmentRows rows, int16_t style, int16_t x1, int16_t y1, int16_t x2,
                     int16_t y2, SegmentPosition position, int16_t thickness)
{
    LineStyleRow(style).routine(to, rows, x1, y1, x2, y2, position, thickness);
}

int ShapeReach(int16_t style, int16_t thickness)
{
    const int w = std::max<int>(thickness, 0);
    const int half = w / 2;
    const LineRoutine routine = LineStyleRow(style).routine;
    if (routine == DrawArrowOnEnd || routine == DrawArrowAtStart || routine == DrawArrowBothEnds ||
        routine == DrawConnectedArrows) {
        // The head's base lies up to 4 half-widths (16 units for a narrow
        // shaft) behind the tail, and reaches 2 half-widths (4 units) aside.
        return std::max(6 * half, 20) + 2;
    }
    if (routine == DrawDiamonds || routine == DrawSimpleLine)
        return half + 1;
    // The tapers reach one and a half thicknesses across, joints included.
    return (w + w / 2) / 2 + 2;
}

bool DrawsAsSimpleLine(int16_t style)
{
    return LineStyleRow(style).routine == DrawSimpleLine;
}

const char* LineStyleName(int16_t n)
{
    if (n < 0 || n >= kLineStyleCount)
        return nullptr;
    return LineStyles[static_cast<std::size_t>(n)].name;
}

int16_t Taper(int16_t thickness, int16_t j)
{
    return Taper(thickness, j, DrawContext.seriesRowCount);
}

int16_t Taper(int16_t thickness, int16_t j, int16_t rowCount)
{
    const int32_t steps = rowCount - 1;
    // A series needs two rows to taper; with fewer the width stays at its start.
    const int32_t growth = steps != 0 ? Low16(thickness * j / steps) : 0;
    return Low16(thickness / 2 + growth);
}

RECT JointBox(int16_t x, int16_t y, int16_t d)
{
    const int16_t half = static_cast<int16_t>(d / 2);
    return RECT{Low16(x - half + 1), Low16(y - half + 1), Low16(x + half), Low16(y + half)};
}

void Joint(int16_t x, int16_t y, int16_t d)
{
    const RECT box = JointBox(x, y, d);
    Ellipse(DrawContext.hdc, box.left, box.top, box.right, box.bottom);
}
