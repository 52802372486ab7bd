// Stamped shapes: an ellipse or polygon drawn again in the same colours is
// stamped from the runs worked out for the first one. Anywhere in the 16-bit
// range, and for shapes whose edges come close to pixel centres, the pixels
// must be those of working each one out anew.

#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/raster/raster_device.h"
#include "platform/gdi/raster/span_rasterizer.h"
#include "tests/gdi/canvas.h"

namespace {

struct Shape {
    const char* name;
    bool ellipse;
    int16_t width, height;       // the ellipse's box
    std::vector<POINT> points;  // the polygon's, around (0, 0)
};

std::vector<Shape> Shapes()
{
    std::vector<Shape> shapes;
    for (int16_t size : {1, 2, 3, 4, 5, 7, 8, 12, 16, 23, 48})
        shapes.push_back({"circle", true, size, size, {}});
    shapes.push_back({"flat ellipse", true, 37, 6, {}});
    shapes.push_back({"tall ellipse", true, 5, 31, {}});
    for (int16_t h : {2, 4, 6, 8, 24}) {
        shapes.push_back({"triangle", false, 0, 0, {{int16_t(-h), h}, {0, int16_t(-h)}, {h, h}, {int16_t(-h), h}}});
        const int16_t q = h / 4, m = h / 2, t = 3 * h / 4;
        shapes.push_back({"star", false, 0, 0,
                          {{int16_t(-h), int16_t(-q)}, {int16_t(-q), int16_t(-q)}, {0, int16_t(-h)}, {q, int16_t(-q)},
                           {h, int16_t(-q)}, {m, q}, {t, h}, {0, m}, {int16_t(-t), h}, {int16_t(-m), q},
                           {int16_t(-h), int16_t(-q)}}});
    }
    // Edges of slopes whose runs fall on and next to pixel centres.
    shapes.push_back({"thin sliver", false, 0, 0, {{0, 0}, {3, 29}, {1, 30}}});
    shapes.push_back({"third slopes", false, 0, 0, {{0, 0}, {9, 3}, {2, 21}, {-7, 11}}});
    return shapes;
}

// The shape at each place, in black with a brush or pen per case, on a
// bitmap as wide as the 16-bit range allows.
QImage Drawn(const Shape& shape, bool stamps, bool outlined)
{
    gdi::StampRepeatedShapes = stamps;
    gdi_test::Canvas canvas(32767, 64);
    SelectObject(canvas.dc(), CreateSolidBrush(gdi_test::kBrushColor));
    const HPEN pen = outlined ? CreatePen(PS_SOLID, 0, RGB(0, 0, 0)) : CreatePen(PS_NULL, 0, 0);
    SelectObject(canvas.dc(), pen);
    for (const int16_t x : {30, 31, 1000, 16383, 20001, 32700})
        for (const int16_t y : {30, 33}) {
            if (shape.ellipse) {
                const int16_t left = static_cast<int16_t>(x - shape.width / 2), top = static_cast<int16_t>(y - shape.height / 2);
                Ellipse(canvas.dc(), left, top, static_cast<int16_t>(left + shape.width), static_cast<int16_t>(top + shape.height));
            } else {
                std::vector<POINT> placed;
                for (const POINT& point : shape.points)
                    placed.push_back(POINT{static_cast<int16_t>(point.x + x), static_cast<int16_t>(point.y + y)});
                Polygon(canvas.dc(), placed);
            }
        }
    SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(pen);
    const HBRUSH brush = SelectObject(canvas.dc(), HBRUSH(GetStockObject(WHITE_BRUSH)));
    DeleteObject(brush);
    QImage image = canvas.image();
    gdi::StampRepeatedShapes = true;
    return image;
}

TEST(RasterStamps, SetThePixelsOfEachShapeWorkedOutAnew)
{
    for (const Shape& shape : Shapes())
        for (const bool outlined : {false, true}) {
            SCOPED_TRACE(std::string(shape.name) + (outlined ? " outlined" : "") + " " +
                         std::to_string(shape.width) + "x" + std::to_string(shape.height) + " " +
                         std::to_string(shape.points.size()));
            EXPECT_TRUE(Drawn(shape, true, outlined) == Drawn(shape, false, outlined));
        }
}

}  // namespace

namespace {

// The rounding every run end goes through, against its definition.
TEST(FirstCentreAtOrAfterTest, IsTheCeilingOfHalfAPixelLess)
{
    for (const double x : {0.0, 0.5, -0.5, 1.0, 1.49, 1.5, 1.51, -1.5, -1.51, -1.49, 2.5 - 1e-12, 2.5 + 1e-12, -7.25,
                           32767.5, -32768.5, 32767.0 + 0.5 + 0x1p-30, std::nextafter(3.5, 0.0), std::nextafter(-3.5, 0.0),
                           1e9 + 0.7, -1e9 - 0.7, 3e9, -3e9}) {
        const double expected = std::ceil(x - 0.5);
        if (expected < INT32_MIN || expected > INT32_MAX) continue;
        EXPECT_EQ(gdi::raster::FirstCentreAtOrAfter(x), static_cast<int>(expected)) << x;
    }
}

}  // namespace
