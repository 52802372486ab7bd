#pragma once
// The value types of the drawing layer: handles, points, rectangles and the
// logical pen and brush descriptions, with the constants the program uses.
// No Qt here: render code includes this.

#include <compare>
#include <cstdint>

#include "platform/gdi/colorref.h"

// A handle is a 16-bit slot number in the drawing layer's tables; 0 is "none".
// Each kind of object has its own handle type so that a pen cannot be passed
// where a brush is meant. Every object handle converts to HGDIOBJ implicitly;
// the way back is explicit, as in `HPEN(GetStockObject(NULL_PEN))`.
struct HGDIOBJ {
    uint16_t value = 0;

    constexpr HGDIOBJ() = default;
    constexpr explicit HGDIOBJ(uint16_t handleValue) : value(handleValue) {}
    constexpr explicit operator bool() const { return value != 0; }
    friend constexpr bool operator==(HGDIOBJ, HGDIOBJ) = default;
};

template <class Kind>
struct GdiObjectHandle {
    uint16_t value = 0;

    constexpr GdiObjectHandle() = default;
    constexpr explicit GdiObjectHandle(uint16_t handleValue) : value(handleValue) {}
    constexpr explicit GdiObjectHandle(HGDIOBJ object) : value(object.value) {}
    constexpr operator HGDIOBJ() const { return HGDIOBJ(value); }
    constexpr explicit operator bool() const { return value != 0; }
    friend constexpr bool operator==(GdiObjectHandle, GdiObjectHandle) = default;
};

using HPEN = GdiObjectHandle<struct PenHandleKind>;
using HBRUSH = GdiObjectHandle<struct BrushHandleKind>;
using HRGN = GdiObjectHandle<struct RegionHandleKind>;
using HBITMAP = GdiObjectHandle<struct BitmapHandleKind>;
using HMETAFILE = GdiObjectHandle<struct MetafileHandleKind>;

// Device contexts live in a table of their own; they are not GDI objects.
struct HDC {
    uint16_t value = 0;

    constexpr HDC() = default;
    constexpr explicit HDC(uint16_t handleValue) : value(handleValue) {}
    constexpr explicit operator bool() const { return value != 0; }
    friend constexpr bool operator==(HDC, HDC) = default;
};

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
