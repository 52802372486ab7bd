#pragma once
// Colours as the drawing layer takes them: 0x00BBGGRR, red in the low byte.

#include <cstdint>

using COLORREF = uint32_t;

constexpr COLORREF RGB(uint8_t red, uint8_t green, uint8_t blue)
{
    return COLORREF{red} | (COLORREF{green} << 8) | (COLORREF{blue} << 16);
}

constexpr uint8_t GetRValue(COLORREF color) { return static_cast<uint8_t>(color & 0xFF); }
constexpr uint8_t GetGValue(COLORREF color) { return static_cast<uint8_t>((color >> 8) & 0xFF); }
constexpr uint8_t GetBValue(COLORREF color) { return static_cast<uint8_t>((color >> 16) & 0xFF); }
