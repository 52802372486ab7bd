#pragma once
// The drawing calls of the program, by the names and parameters it uses.
// Coordinates are 16-bit device units, x to the right and y downwards.

#include <cstdint>
#include <span>

#include "platform/gdi/gdi_types.h"

// --- Objects --------------------------------------------------------------

// A shared object that is never deleted: DeleteObject on it does nothing.
// Returns no object for an index the program does not use.
HGDIOBJ GetStockObject(int index);

HPEN CreatePen(uint16_t style, int16_t width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN& pen);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH& brush);
// The rectangle between the corners, in any order; its right and bottom
// edge are left out.
HRGN CreateRectRgn(int16_t left, int16_t top, int16_t right, int16_t bottom);

// Makes the object current in the device context and returns the object of
// the same kind it replaced (no object for a bad handle). Selecting a bitmap
// works only in a memory device context.
HPEN SelectObject(HDC dc, HPEN pen);
HBRUSH SelectObject(HDC dc, HBRUSH brush);
HBITMAP SelectObject(HDC dc, HBITMAP bitmap);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);

// Releases a pen, brush, region or bitmap. A device context that still has
// the object selected keeps drawing with its own copy of it. Stock objects
// are left alone. Returns false for a handle that names no object.
bool DeleteObject(HGDIOBJ object);

// Clips all later drawing to a copy of the region (no region: no clipping);
// the region may be deleted at once. Returns SIMPLEREGION, NULLREGION for an
// empty region, or ERROR.
int SelectClipRgn(HDC dc, HRGN region);

// --- Drawing --------------------------------------------------------------

// Returns the previous position, x in the low word and y in the high word.
uint32_t MoveTo(HDC dc, int16_t x, int16_t y);
// From the current position to (x, y), leaving out (x, y), which becomes the
// current position.
bool LineTo(HDC dc, int16_t x, int16_t y);
// Filled with the brush and outlined with the pen; the box between the
// corners (any order) leaves out its right and bottom edge.
bool Rectangle(HDC dc, int16_t left, int16_t top, int16_t right, int16_t bottom);
bool Ellipse(HDC dc, int16_t left, int16_t top, int16_t right, int16_t bottom);
// The closed figure, filled in alternate (even-odd) mode and outlined.
bool Polygon(HDC dc, std::span<const POINT> points);
bool Polygon(HDC dc, const POINT* points, int count);
// The open line through the points; the current position is not used or moved.
bool Polyline(HDC dc, std::span<const POINT> points);
bool Polyline(HDC dc, const POINT* points, int count);

// Copies from the bitmap selected into a memory device context; never more
// than that bitmap holds. Only SRCCOPY is supported.
bool BitBlt(HDC destination, int16_t x, int16_t y, int16_t width, int16_t height,
            HDC source, int16_t sourceX, int16_t sourceY, uint32_t rasterOperation);

// --- Device contexts ------------------------------------------------------

// A memory device context holding a 1 x 1 placeholder bitmap until the
// program selects its own. The reference context may be none.
HDC CreateCompatibleDC(HDC reference);
// A colour bitmap of the given size, filled black; no bitmap for sizes that
// are not positive or exceed the drawing layer's limit.
HBITMAP CreateCompatibleBitmap(HDC reference, int16_t width, int16_t height);
// Deletes a memory, image or SVG device context (not a metafile recording:
// that one ends with CloseMetaFile).
bool DeleteDC(HDC dc);

// The size of the picture a recording stands for; other devices ignore it
// (no mapping mode is ever set, so device units stay device units).
bool SetWindowExt(HDC dc, int16_t width, int16_t height);
