// The shape stacks: circles, spheres, triangles and diamonds repeated from
// the value down to the zero line, inside a clipping region that cuts the
// last shape off at the zero line (and keeps shapes within 3 units of the
// bar beside and above it).

#include "bars/bar_style_routines.h"
#include "bars/rotate_points.h"
#include "bars/style_drawing.h"
#include "platform/gdi/direct_drawing.h"

#include <array>
#include <cstdint>
#include <numeric>
#include <optional>

using namespace bar_drawing;

namespace {

// Clips to the region while it lives; afterwards the clip is the whole
// device, not whatever was in force before. A region that cannot be made
// leaves the clip alone and the caller draws nothing.
class ClipFrame {
public:
    ClipFrame(int32_t left, int32_t top, int32_t right, int32_t bottom)
        : region_(CreateRectRgn(Low16(left), Low16(top), Low16(right), Low16(bottom)))
    {
        if (region_)
            SelectClipRgn(DrawContext.hdc, region_);
    }
    ~ClipFrame()
    {
        if (!region_)
            return;
        DeleteObject(region_);
        const HRGN whole = CreateRectRgn(0, 0, 32000, 32000);
        SelectClipRgn(DrawContext.hdc, whole);
        DeleteObject(whole);
    }
    ClipFrame(const ClipFrame&) = delete;
    ClipFrame& operator=(const ClipFrame&) = delete;

    explicit operator bool() const { return static_cast<bool>(region_); }

private:
    HRGN region_;
};

// The frame of every shape stack but Rotating Triangles: x from L - 3 to
// R + 3 and y from T - 3 to B, both ends included.
ClipFrame BarFrame(int16_t L, int16_t T, int16_t R, int16_t B) { return ClipFrame(L - 3, T - 3, R + 4, B + 1); }

// Whether y = T, T + step, ... kept in 16 bits ever reaches B or more: over
// a full turn of the range y takes exactly the values that leave T's
// remainder modulo gcd(step, 65536), so it does when the first such value
// from B on is still a 16-bit number.
bool ReachesBottom(int16_t T, int16_t B, int32_t step)
{
    const int32_t period = std::gcd(step, int32_t{65536});
    const int32_t first = B + ((T - B) % period + period) % period;
    return first <= INT16_MAX;
}

// A stack of more shapes than this is painted last one first.
constexpr int32_t kHeldShapes = 32;

// Calls draw(y) for y = T, T + step, ... while y < B, y kept in 16 bits as
// the program always kept it: a step that passes 32767 wraps y around to
// negative values, and the stack goes on from there. A step below 1 (only
// from a bar narrower than the renderer ever draws) advances by 1. A stack
// whose y would never reach B (it wraps around past it for ever) stops
// where it would first wrap.
template <class Draw>
void DownTo(int16_t T, int16_t B, int32_t step, Draw draw)
{
    const int32_t advance = step > 0 ? step : 1;
    // Shapes a step apart that is smaller than they are tall lie mostly
    // over the one before: held and painted last one first, a tall stack
    // costs what is seen of it.
    std::optional<gdi::LastFirstDrawing> lastFirst;
    if (int32_t{B} - T > kHeldShapes * advance)
        lastFirst.emplace(DrawContext.hdc);
    if (!ReachesBottom(T, B, advance)) {
        for (int32_t y = T; y < B; y += advance)
            draw(y);
        return;
    }
    for (int16_t y = T; y < B; y = Low16(y + advance))
        draw(int32_t{y});
}

void StackCircles(int16_t L, int16_t T, int16_t R, int16_t B, int32_t step)
{
    ClipFrame frame = BarFrame(L, T, R, B);
    if (!frame)
        return;
    const int16_t w = Low16(R - L);
    DownTo(T, B, step, [&](int32_t y) { DrawEllipse(L, y, R, y + w); });
}

void StackTriangles(int16_t L, int16_t T, int16_t R, int16_t B, int32_t step)
{
    ClipFrame frame = BarFrame(L, T, R, B);
    if (!frame)
        return;
    const int16_t s = EvenWidth(L, R);
    // The base runs to R, also when s is one less than the width.
    DownTo(T, B, step, [&](int32_t y) {
        DrawPolygon({Pt(L + s / 2, y), Pt(L, y + s), Pt(R, y + s), Pt(L + s / 2, y)});
    });
}

}  // namespace

void DrawStackedCircles(int16_t L, int16_t T, int16_t R, int16_t B)
{
    StackCircles(L, T, R, B, Low16(R - L));
}

// Each circle overlaps the one above by a third.
void DrawOverlappingCircles(int16_t L, int16_t T, int16_t R, int16_t B)
{
    StackCircles(L, T, R, B, Low16(2 * Low16(R - L) / 3));
}

// A dark shadow circle, the lit body offset up and left without outline,
// and a white highlight.
void DrawStackedSpheres(int16_t L, int16_t T, int16_t R, int16_t B)
{
    ClipFrame frame = BarFrame(L, T, R, B);
    if (!frame)
        return;
    const int16_t w = Low16(R - L);
    DownTo(T, B, w, [&](int32_t y) {
        SelectBrush(DrawContext.darkBrush);
        DrawEllipse(L, y, R, y + w);
        SelectStock(NULL_PEN);
        SelectBrush(DrawContext.brush);
        DrawEllipse(L + w / 30 + 1, y + w / 30 + 1, R - w / 6, y + w - w / 6);
        SelectStock(WHITE_BRUSH);
        DrawEllipse(L + w / 5, y + w / 6, L + w / 3, y + w / 4);
        SelectPen(DrawContext.pen);
        SelectBrush(DrawContext.brush);
    });
}

void DrawStackedTriangles(int16_t L, int16_t T, int16_t R, int16_t B)
{
    StackTriangles(L, T, R, B, EvenWidth(L, R));
}

// Each triangle overlaps the one above by a third of its height.
void DrawOverlappingTriangles(int16_t L, int16_t T, int16_t R, int16_t B)
{
    StackTriangles(L, T, R, B, Low16(2 * EvenWidth(L, R) / 3));
}

void DrawStackedDiamonds(int16_t L, int16_t T, int16_t R, int16_t B)
{
    ClipFrame frame = BarFrame(L, T, R, B);
    if (!frame)
        return;
    const int16_t s = EvenWidth(L, R);
    DownTo(T, B, s, [&](int32_t y) {
        DrawPolygon({Pt(L + s / 2, y + s), Pt(L + s, y + s / 2), Pt(L + s / 2, y), Pt(L, y + s / 2),
                     Pt(L + s / 2, y + s)});
    });
}

// Four facets lit from the upper left, then the outline. The facets reach R
// while the outline reaches L + s, one unit less when the width is odd.
void DrawThreeDimensionalDiamonds(int16_t L, int16_t T, int16_t R, int16_t B)
{
    ClipFrame frame = BarFrame(L, T, R, B);
    if (!frame)
        return;
    const int16_t s = EvenWidth(L, R);
    const int16_t h = s / 2;
    DownTo(T, B, s, [&](int32_t y) {
        SelectStock(NULL_PEN);
        SelectBrush(DrawContext.lightBrush);
        DrawPolygon({Pt(L, y + h), Pt(L + h, y + h), Pt(L + h, y), Pt(L, y + h)});
        SelectBrush(DrawContext.brush);
        DrawPolygon({Pt(R, y + h), Pt(L + h, y + h), Pt(L + h, y), Pt(R, y + h)});
        DrawPolygon({Pt(L, y + h), Pt(L + h, y + h), Pt(L + h, y + s), Pt(L, y + h)});
        SelectBrush(DrawContext.darkBrush);
        DrawPolygon({Pt(R, y + h), Pt(L + h, y + h), Pt(L + h, y + s), Pt(R, y + h)});
        SelectPen(DrawContext.pen);
        DrawPolyline({Pt(L + h, y + s), Pt(L + s, y + h), Pt(L + h, y), Pt(L, y + h), Pt(L + h, y + s)});
    });
}

// Triangles in a bar narrowed to about its width over the square root of 2,
// each turned 15 degrees further than the one above and overlapping the next
// by two thirds; only the zero line cuts them.
void DrawRotatingTriangles(int16_t L, int16_t T, int16_t R, int16_t B)
{
    const int16_t d = Low16(Low16(R - L) * 1000 / 1415);
    L = Low16(L + Low16(R - L - d) / 2);
    R = Low16(R - Low16(R - L - d) / 2);  // with the new L
    const int16_t t = EvenWidth(L, R);
    ClipFrame frame(0, 0, 32000, B + 1);
    if (!frame)
        return;
    int16_t angle = 0;
    DownTo(T, B, t / 3, [&](int32_t y) {
        std::array<POINT, 4> points{Pt(L + t / 2, y), Pt(L, y + t), Pt(R, y + t), Pt(L + t / 2, y)};
        angle = Low16(angle + 15);
        if (angle == 360)
            angle = 0;
        RotatePoints(points, angle);
        Polygon(DrawContext.hdc, points);
    });
}
