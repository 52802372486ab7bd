#pragma once
// The value types of the drawing layer: handles, points, rectangles and the
// logical pen and brush descriptions, with the constants the program uses.
// No Qt here: render code includes this.

#include <compare>
#include <cstdint>

#include "platform/gdi/colorref.h"
#include "platform/kernel/handle.h"

// Handles are slots in the drawing layer's tables (platform/kernel/handle.h).
// Every object handle converts to HGDIOBJ implicitly; the way back is
// explicit, as in `HPEN(GetStockObject(NULL_PEN))`.
struct GdiObjectKind;
using HGDIOBJ = Handle<GdiObjectKind>;

struct PenHandleKind;
struct BrushHandleKind;
struct RegionHandleKind;
struct BitmapHandleKind;
struct MetafileHandleKind;
template <> struct HandleFamily<PenHandleKind> { using type = GdiObjectKind; };
template <> struct HandleFamily<BrushHandleKind> { using type = GdiObjectKind; };
template <> struct HandleFamily<RegionHandleKind> { using type = GdiObjectKind; };
template <> struct HandleFamily<BitmapHandleKind> { using type = GdiObjectKind; };
template <> struct HandleFamily<MetafileHandleKind> { using type = GdiObjectKind; };
using HPEN = Handle<PenHandleKind>;
using HBRUSH = Handle<BrushHandleKind>;
using HRGN = Handle<RegionHandleKind>;
using HBITMAP = Handle<BitmapHandleKind>;
using HMETAFILE = Handle<MetafileHandleKind>;

// Device contexts live in a table of their own; they are not GDI objects.
using HDC = Handle<struct DeviceContextHandleKind>;

struct POINT {
    int16_t x = 0;
    int16_t y = 0;
    friend constexpr bool operator==(const POINT&, const POINT&) = default;
};

struct RECT {
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;
    friend constexpr bool operator==(const RECT&, const RECT&) = default;
};

struct LOGPEN {
    uint16_t lopnStyle = 0;
    POINT lopnWidth;  // only x is used; the program sets both to the same value
    COLORREF lopnColor = 0;
    friend constexpr bool operator==(const LOGPEN&, const LOGPEN&) = default;
};

struct LOGBRUSH {
    uint16_t lbStyle = 0;
    COLORREF lbColor = 0;
    int16_t lbHatch = 0;
    friend constexpr bool operator==(const LOGBRUSH&, const LOGBRUSH&) = default;
};

// Pen styles. Any other style draws as PS_SOLID: the program uses only these.
constexpr uint16_t PS_SOLID = 0;
constexpr uint16_t PS_NULL = 5;

// Brush styles. BS_NULL (hollow) exists so that a recording read from
// elsewhere still plays back; the program itself makes only solid brushes.
constexpr uint16_t BS_SOLID = 0;
constexpr uint16_t BS_NULL = 1;

// Stock objects, by the index GetStockObject takes.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;

// Raster operation of BitBlt: the only one the program uses.
constexpr uint32_t SRCCOPY = 0x00CC0020;

// Results of SelectClipRgn.
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
