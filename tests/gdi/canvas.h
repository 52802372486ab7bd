#pragma once
// A tiny memory bitmap for pixel tests, read back as a picture of one
// character per pixel: '.' white, '#' black, 'o' the test brush (red),
// '+' blue, '?' anything else.

#include <string>

#include <QImage>

#include "platform/gdi/gdi.h"
#include "platform/gdi/qt_bridge.h"

namespace gdi_test {

constexpr COLORREF kBrushColor = RGB(255, 0, 0);
constexpr COLORREF kOtherColor = RGB(0, 0, 255);

class Canvas {
public:
    Canvas(int16_t width, int16_t height)
        : dc_(CreateCompatibleDC(HDC{})), bitmap_(CreateCompatibleBitmap(HDC{}, width, height))
    {
        previousBitmap_ = SelectObject(dc_, bitmap_);
        clear();
    }
    ~Canvas()
    {
        SelectObject(dc_, previousBitmap_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    QImage image() const { return GetBitmapImage(bitmap_); }

    // White all over; leaves the white brush and the black pen selected.
    void clear()
    {
        SelectObject(dc_, GetStockObject(WHITE_BRUSH));
        SelectObject(dc_, GetStockObject(NULL_PEN));
        const QImage pixels = image();
        Rectangle(dc_, 0, 0, static_cast<int16_t>(pixels.width()), static_cast<int16_t>(pixels.height()));
        SelectObject(dc_, GetStockObject(BLACK_PEN));
    }

    std::string picture() const
    {
        const QImage pixels = image();
        std::string text;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) text += Symbol(pixels.pixel(x, y));
            text += '\n';
        }
        return text;
    }

private:
    static char Symbol(QRgb pixel)
    {
        switch (pixel & 0xFFFFFF) {
        case 0xFFFFFF: return '.';
        case 0x000000: return '#';
        case 0xFF0000: return 'o';
        case 0x0000FF: return '+';
        default: return '?';
        }
    }

    HDC dc_;
    HBITMAP bitmap_;
    HBITMAP previousBitmap_;
};

// Rows of a picture written one string per row.
inline std::string Rows(std::initializer_list<const char*> rows)
{
    std::string text;
    for (const char* row : rows) (text += row) += '\n';
    return text;
}

}  // namespace gdi_test
