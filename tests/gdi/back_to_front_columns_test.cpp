// Layers of one-colour shapes painted back to front in bands of pixel
// columns against painting them front to back with the span rasterizer:
// the same pixels for random layers of polygons (convex or not), stamped
// ellipses and one-pixel lines, cut to a visible area inside the image, in
// one band or several.
// And the ellipse stamps: wherever one is offered, put down anywhere in the
// 16-bit range it sets the pixels of the ellipse worked out in place.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/gdi/raster/back_to_front_columns.h"
#include "platform/gdi/raster/column_stamp.h"
#include "platform/gdi/raster/span_rasterizer.h"

namespace {

using gdi::raster::BackToFrontColumns;
using gdi::raster::Box;
using gdi::raster::ColumnStamp;

constexpr int kWidth = 72;
constexpr int kHeight = 150;  // more than two words of rows
constexpr uint32_t kBackground = 0xFF101010u;

struct Shape {
    bool ellipse;
    std::vector<POINT> corners;  // a polygon's, or a one-pixel line's two ends
    int x, y, size;              // an ellipse's box, size x size
    bool thinLine = false;
};

struct Layer {
    uint32_t pixel;
    std::vector<Shape> shapes;
};

// Fills runs of one pixel value into the image, cut to the visible area.
class ImageSink final : public gdi::raster::SpanSink {
public:
    ImageSink(std::vector<uint32_t>& image, const Box& visible, uint32_t pixel)
        : image_(image), visible_(visible), pixel_(pixel)
    {
        firstRow = visible.top;
        lastRow = visible.bottom - 1;
    }
    void span(int y, int x0, int x1) override
    {
        if (y < visible_.top || y >= visible_.bottom)
            return;
        for (int x = std::max(x0, visible_.left); x < std::min(x1, visible_.right); ++x)
            image_[static_cast<size_t>(y * kWidth + x)] = pixel_;
    }

private:
    std::vector<uint32_t>& image_;
    Box visible_;
    uint32_t pixel_;
};

std::vector<uint32_t> FrontToBack(const std::vector<Layer>& layers, const Box& visible)
{
    std::vector<uint32_t> image(kWidth * kHeight, kBackground);
    gdi::raster::SpanRasterizer rasterizer;
    for (const Layer& layer : layers) {
        ImageSink sink(image, visible, layer.pixel);
        for (const Shape& shape : layer.shapes) {
            if (shape.thinLine)
                rasterizer.thinLine(shape.corners[0], shape.corners[1], sink);
            else if (shape.ellipse)
                rasterizer.fillEllipse(Box{shape.x, shape.y, shape.x + shape.size, shape.y + shape.size}, sink);
            else
                rasterizer.fillPolygon(std::span<const POINT>(shape.corners), sink);
        }
    }
    return image;
}

std::vector<uint32_t> BackToFront(const std::vector<Layer>& layers, const Box& visible, int bands)
{
    std::vector<uint32_t> image(kWidth * kHeight, kBackground);
    const gdi::DirectPixels pixels(image.data(), kWidth, visible);
    for (int k = 0; k < bands; ++k) {
        BackToFrontColumns band;
        const int width = visible.right - visible.left;
        band.start(pixels, visible.left + width * k / bands, visible.left + width * (k + 1) / bands);
        for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
            for (const Shape& shape : layer->shapes) {
                if (shape.thinLine) {
                    band.addThinLine(shape.corners[0], shape.corners[1]);
                    continue;
                }
                if (!shape.ellipse) {
                    band.addPolygon(shape.corners);
                    continue;
                }
                band.add(*ColumnStamp::FilledEllipse(shape.size, shape.size), shape.x, shape.y);
            }
            band.finishLayer(layer->pixel);
        }
    }
    return image;
}

int Random(std::mt19937& random, int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

std::vector<Layer> RandomLayers(std::mt19937& random, int count)
{
    std::vector<Layer> layers;
    for (int k = 0; k < count; ++k) {
        Layer layer{0xFF000000u | static_cast<uint32_t>(k + 1) * 0x010203u, {}};
        for (int s = Random(random, 0, 6); s > 0; --s) {
            Shape shape{Random(random, 0, 3) == 0, {}, 0, 0, 0};
            if (shape.ellipse) {
                shape.size = Random(random, 1, 30);
                shape.x = Random(random, -20, kWidth);
                shape.y = Random(random, -20, kHeight);
                // Only where the stamp is offered: elsewhere the painter is not asked to.
                shape.ellipse = ColumnStamp::FilledEllipse(shape.size, shape.size).has_value();
            }
            // Tall quadrilaterals like a thick line's, and anything else.
            const int corners = Random(random, 3, 5);
            const int tall = Random(random, 0, 1) ? 150 : 30;
            for (int i = 0; i < corners; ++i)
                shape.corners.push_back(POINT{static_cast<int16_t>(Random(random, -15, kWidth + 15)),
                                              static_cast<int16_t>(Random(random, -tall / 3, kHeight - 30 + tall / 3))});
            layer.shapes.push_back(shape);
        }
        layers.push_back(layer);
    }
    return layers;
}

// One-pixel lines like a line chart's of many rows: mostly upright and
// long, some level, some short, a few reaching far beyond the image.
void AddThinLines(std::mt19937& random, std::vector<Layer>& layers)
{
    const auto coordinate = [&random](int low, int high) { return static_cast<int16_t>(Random(random, low, high)); };
    const auto near = [&random](int16_t at, int by) { return static_cast<int16_t>(at + Random(random, -by, by)); };
    for (Layer& layer : layers) {
        for (int s = Random(random, 0, 8); s > 0; --s) {
            const POINT from{coordinate(-10, kWidth + 10), coordinate(-10, kHeight + 10)};
            POINT to{};
            switch (Random(random, 0, 3)) {
            case 0: to = POINT{near(from.x, 3), coordinate(-20, kHeight + 20)}; break;
            case 1: to = POINT{coordinate(-20, kWidth + 20), near(from.y, 3)}; break;
            case 2: to = POINT{near(from.x, 4), near(from.y, 4)}; break;
            default: to = POINT{coordinate(-400, kWidth + 400), coordinate(-3000, 3000)}; break;
            }
            layer.shapes.push_back(Shape{false, {from, to}, 0, 0, 0, true});
        }
    }
}

std::string FirstDifference(const std::vector<uint32_t>& expected, const std::vector<uint32_t>& actual)
{
    for (size_t k = 0; k < expected.size(); ++k)
        if (expected[k] != actual[k])
            return "first at (" + std::to_string(k % kWidth) + ", " + std::to_string(k / kWidth) + ")";
    return "none";
}

TEST(BackToFrontColumns, PaintTheLayersAsPaintingThemInOrderLeavesThem)
{
    struct Case {
        const char* name;
        Box visible;
        int bands;
    };
    const Case cases[] = {
        {"whole image, one band", Box{0, 0, kWidth, kHeight}, 1},
        {"whole image, five bands", Box{0, 0, kWidth, kHeight}, 5},
        {"clipped, two bands", Box{7, 11, 61, 139}, 2},
        {"one column wide", Box{30, 0, 31, kHeight}, 1},
        {"one row high, bands of one column", Box{0, 64, kWidth, 65}, kWidth},
    };
    std::mt19937 random(2026);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int trial = 0; trial < 150; ++trial) {
            // Many layers over few pixels: most shapes of the early ones
            // are hidden by the later ones.
            std::vector<Layer> layers = RandomLayers(random, trial % 3 == 0 ? 40 : 6);
            if (trial % 2 == 1)
                AddThinLines(random, layers);
            const std::vector<uint32_t> expected = FrontToBack(layers, c.visible);
            const std::vector<uint32_t> actual = BackToFront(layers, c.visible, c.bands);
            ASSERT_TRUE(actual == expected) << "trial " << trial << ": " << FirstDifference(expected, actual);
        }
    }
}

TEST(ColumnStamp, PutsTheEllipseItWasWorkedOutForAnywhere)
{
    int offered = 0;
    for (int width = 1; width <= 48; ++width)
        for (int height : {width, width / 3 + 1, 2 * width}) {
            const std::optional<ColumnStamp> stamp = ColumnStamp::FilledEllipse(width, height);
            if (!stamp)
                continue;
            ++offered;
            for (const int x : {0, 31, 1000, 16383, 20001, 32700 - width}) {
                for (const int y : {-7, 0, 33, 32700 - height}) {
                    std::vector<std::pair<int, int>> expected, actual;  // (row, column)
                    struct Pixels final : gdi::raster::SpanSink {
                        std::vector<std::pair<int, int>>* pixels = nullptr;
                        void span(int row, int x0, int x1) override
                        {
                            for (int column = x0; column < x1; ++column) pixels->emplace_back(row, column);
                        }
                    } sink;
                    sink.pixels = &expected;
                    gdi::raster::SpanRasterizer().fillEllipse(Box{x, y, x + width, y + height}, sink);
                    for (int column = stamp->left(); column < stamp->right(); ++column)
                        for (int row = stamp->rows(column).top; row < stamp->rows(column).bottom; ++row)
                            actual.emplace_back(row + y, column + x);
                    std::sort(expected.begin(), expected.end());
                    std::sort(actual.begin(), actual.end());
                    ASSERT_EQ(actual, expected) << width << " x " << height << " at (" << x << ", " << y << ")";
                }
            }
        }
    EXPECT_GT(offered, 100) << "most ellipses can be stamped";
}

}  // namespace
