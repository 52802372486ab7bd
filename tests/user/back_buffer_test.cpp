// The window's back buffer across resizes: whatever store it keeps its rows
// in, a resize shows the old pixels the new size covers and light grey
// beyond them, exactly as a fresh grey image with the old one copied in.

#include "platform/user/back_buffer.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <string>
#include <vector>

namespace {

const QRgb kGrey = qRgb(192, 192, 192);

// What a resize must show: a new grey image with the old pixels on top.
QImage Expected(const QImage& old, QSize size)
{
    if (size.isEmpty()) return QImage();
    QImage expected(size, QImage::Format_RGB32);
    expected.fill(kGrey);
    if (!old.isNull()) QPainter(&expected).drawImage(QPoint(0, 0), old);
    return expected;
}

// Pixels that differ at every position and every step, so that a pixel left
// from an earlier size or step cannot pass for the right one.
void PaintStep(QImage& pixels, int step)
{
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            pixels.setPixel(x, y, qRgb((x * 7 + step * 31) & 255, (y * 5 + step) & 255, step & 255));
}

std::string FirstDifference(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size()) return "size differs";
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
    return "same";
}

struct ResizeCase {
    const char* name;
    std::vector<QSize> sizes;
};

class BackBufferResizes : public testing::TestWithParam<ResizeCase> {};

TEST_P(BackBufferResizes, ShowTheKeptPixelsAndGreyBeyondThem)
{
    user::BackBuffer buffer;
    int step = 0;
    for (const QSize size : GetParam().sizes) {
        const QImage before = buffer.pixels().copy();
        buffer.fit(size);
        const QImage expected = Expected(before, size);
        SCOPED_TRACE(std::to_string(step) + ": " + std::to_string(size.width()) + "x" + std::to_string(size.height()));
        ASSERT_EQ(buffer.pixels().isNull(), expected.isNull());
        EXPECT_EQ(FirstDifference(buffer.pixels(), expected), "same");
        if (!buffer.pixels().isNull()) PaintStep(buffer.pixels(), ++step);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, BackBufferResizes,
    testing::Values(ResizeCase{"GrowAndShrinkInsideTheStore", {{40, 30}, {80, 60}, {70, 50}, {80, 40}, {60, 60}}},
                    ResizeCase{"WiderOnlyThenTallerOnly", {{40, 30}, {47, 30}, {47, 36}, {20, 36}}},
                    ResizeCase{"BeyondTheStoreWithAnEighthToSpare", {{40, 30}, {64, 48}, {72, 54}, {73, 55}}},
                    ResizeCase{"ShrunkFarBelowTheStoreAndBack", {{200, 150}, {20, 15}, {200, 150}}},
                    ResizeCase{"EmptyAreaInBetween", {{40, 30}, {0, 30}, {40, 0}, {50, 35}}},
                    ResizeCase{"OneByOne", {{1, 1}, {2, 1}, {1, 2}}}),
    [](const testing::TestParamInfo<ResizeCase>& param) { return std::string(param.param.name); });

TEST(BackBuffer, AResizeInsideTheStoreMovesNoPixels)
{
    user::BackBuffer buffer;
    buffer.fit({400, 300});
    buffer.fit({640, 480});  // grows: room for an eighth more each way
    const QSize capacity = buffer.capacity();
    const uchar* rows = buffer.pixels().constBits();
    for (const QSize size : {QSize(700, 520), QSize(640, 480), QSize(720, 540)}) {
        buffer.fit(size);
        EXPECT_EQ(buffer.capacity(), capacity);
        EXPECT_EQ(buffer.pixels().constBits(), rows);
    }
}

// Someone kept a copy of the pixels and then drew into the buffer, so the
// buffer's image has rows of its own: the next resize still keeps what was
// drawn, and the copy keeps what it saw.
TEST(BackBuffer, PixelsDetachedByACopyAreKeptByTheNextResize)
{
    user::BackBuffer buffer;
    buffer.fit({40, 30});
    PaintStep(buffer.pixels(), 1);
    const QImage copy = buffer.pixels();
    const QImage seen = copy.copy();
    PaintStep(buffer.pixels(), 2);  // writes into rows of its own now
    const QImage drawn = buffer.pixels().copy();
    buffer.fit({50, 20});
    EXPECT_EQ(FirstDifference(buffer.pixels(), Expected(drawn, {50, 20})), "same");
    EXPECT_EQ(copy, seen);
}

}  // namespace
