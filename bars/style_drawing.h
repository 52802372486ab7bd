#pragma once
// The drawing calls of the bar style routines, on DrawContext.hdc. Positions
// are worked out in 32 bits and handed over as their low 16 bits, the way the
// drawing code has always kept coordinates. Every loop ends: the shape
// stacks wrap in 16 bits only where that reaches the bar's bottom.

#include "platform/gdi/gdi.h"
#include "render/coordinates.h"
#include "render/draw_context.h"

#include <cstdint>
#include <initializer_list>
#include <span>

namespace bar_drawing {

inline POINT Pt(int32_t x, int32_t y) { return POINT{Low16(x), Low16(y)}; }

inline void DrawRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    Rectangle(DrawContext.hdc, Low16(left), Low16(top), Low16(right), Low16(bottom));
}

inline void DrawEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    Ellipse(DrawContext.hdc, Low16(left), Low16(top), Low16(right), Low16(bottom));
}

// A line from (x1, y1) up to, not including, (x2, y2).
inline void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    MoveTo(DrawContext.hdc, Low16(x1), Low16(y1));
    LineTo(DrawContext.hdc, Low16(x2), Low16(y2));
}

inline void LineOnTo(int32_t x, int32_t y) { LineTo(DrawContext.hdc, Low16(x), Low16(y)); }

// The points as listed; a closed figure lists its first point again.
inline void DrawPolygon(std::initializer_list<POINT> points)
{
    Polygon(DrawContext.hdc, std::span<const POINT>(points.begin(), points.size()));
}

inline void DrawPolyline(std::initializer_list<POINT> points)
{
    Polyline(DrawContext.hdc, std::span<const POINT>(points.begin(), points.size()));
}

inline void SelectBrush(HBRUSH brush) { SelectObject(DrawContext.hdc, brush); }
inline void SelectPen(HPEN pen) { SelectObject(DrawContext.hdc, pen); }
inline void SelectStock(int index) { SelectObject(DrawContext.hdc, GetStockObject(index)); }

// The width of the bar, made even: some shapes are built from its halves.
inline int16_t EvenWidth(int16_t left, int16_t right)
{
    const int16_t width = Low16(right - left);
    return width % 2 != 0 ? Low16(width - 1) : width;
}

}  // namespace bar_drawing
