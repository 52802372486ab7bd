// The PNG files of bitmaps: whatever the picture, Qt's own PNG reader (libpng
// and zlib) and another program (pngtopam) must give back exactly the
// bitmap's pixels, and the file says 96 pixels per inch.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include <QImage>

#include "platform/gdi/gdi.h"
#include "platform/gdi/picture_files.h"
#include "platform/gdi/qt_bridge.h"
#include "tests/support/outside_programs.h"
#include "tests/support/program_state.h"

namespace {

// The first pixel where two pictures differ, or "" when they are the same.
std::string FirstDifference(const QImage& expected, const QImage& actual)
{
    if (actual.isNull()) return "the file did not load";
    if (actual.size() != expected.size()) return "the size differs";
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if ((expected.pixel(x, y) & 0xFFFFFF) != (actual.pixel(x, y) & 0xFFFFFF))
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
    return "";
}

// How a test picture is painted: runs of random length (past the longest
// repeat a deflate code can say, 258, and one and two pixels beside it),
// rows copied from the row above or new, in `colourCount` colours.
struct Picture {
    const char* name;
    int16_t width;
    int16_t height;
    uint32_t colourCount;
};

void PrintTo(const Picture& picture, std::ostream* out) { *out << picture.name; }

QImage Paint(const Picture& picture)
{
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    std::mt19937 random(picture.width * 31 + picture.height);
    std::uniform_int_distribution<uint32_t> colour(0, picture.colourCount - 1);
    std::uniform_int_distribution<int> runLength(1, 600);
    std::uniform_int_distribution<int> percent(0, 99);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
        if (y > 0 && percent(random) < 60) {
            std::copy_n(reinterpret_cast<const uint32_t*>(image.constScanLine(y - 1)), image.width(), row);
            continue;
        }
        for (int x = 0; x < image.width();) {
            // Spread the colour numbers over all three channels.
            const uint32_t pixel = 0xFF000000u | ((colour(random) * 0x9E3779B1u) & 0xFFFFFFu);
            const int end = std::min(image.width(), x + runLength(random) % (percent(random) < 30 ? 3 : 600) + 1);
            for (; x < end; ++x) row[x] = pixel;
        }
    }
    return image;
}

class PngFiles : public testing::TestWithParam<Picture> {};

TEST_P(PngFiles, DecodeToExactlyTheBitmapsPixels)
{
    const QImage painted = Paint(GetParam());
    const HBITMAP bitmap = CreateBitmapFromImage(painted);
    ASSERT_TRUE(bitmap);
    TemporaryFolder folder;
    const std::filesystem::path path = folder.path() / "chart.png";
    ASSERT_TRUE(SaveBitmapPng(bitmap, path));
    // The file is written as it is made, its image data's length last: it
    // holds what the clipboard's copy holds.
    std::ifstream file(path, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(written == BitmapPngBytes(bitmap));
    const QImage read(QString::fromStdString(path.string()), "PNG");
    EXPECT_EQ(FirstDifference(painted, read), "");
    const OutsideDecodedPng outside = DecodePngOutside(path, folder.path());
    ASSERT_EQ(outside.error, "");
    const QImage outsideRead(reinterpret_cast<const uchar*>(outside.rgb.data()), outside.width, outside.height,
                             static_cast<qsizetype>(outside.width) * 3, QImage::Format_RGB888);
    EXPECT_EQ(FirstDifference(painted, outsideRead.convertToFormat(QImage::Format_RGB32)), "") << "pngtopam";
    // 96 per inch, so that other programs place the picture at the size
    // the screen shows it.
    EXPECT_EQ(read.dotsPerMeterX(), 3780);
    EXPECT_EQ(read.dotsPerMeterY(), 3780);
    DeleteObject(bitmap);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PngFiles,
    testing::Values(Picture{"OnePixel", 1, 1, 1}, Picture{"FewColoursOddWidth", 37, 23, 7},
                    Picture{"ChartSized", 1920, 1080, 12}, Picture{"ExactlyAPaletteFull", 300, 200, 256},
                    // More than 256 colours: written as RGB.
                    Picture{"ManyColours", 640, 48, 5000}, Picture{"ChartSizedManyColours", 1920, 1080, 5000},
                    // Rows longer than the 32 KiB a repeat can reach back.
                    Picture{"WidePaletteRows", 32767, 3, 9}, Picture{"WideRgbRows", 12000, 3, 5000}),
    [](const testing::TestParamInfo<Picture>& tested) { return std::string(tested.param.name); });

TEST(PngFile, UnwritablePathFailsAndLeavesNoFile)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(0xFF336699u);
    const HBITMAP bitmap = CreateBitmapFromImage(image);
    TemporaryFolder folder;
    const std::filesystem::path path = folder.path() / "missing" / "chart.png";
    EXPECT_FALSE(SaveBitmapPng(bitmap, path));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(SaveBitmapPng(HBITMAP{}, folder.path() / "none.png"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    DeleteObject(bitmap);
}

// The reason comes back with the failure, for the caller's message.
TEST(PngFile, AFailedSaveSaysWhy)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(0xFF336699u);
    const HBITMAP bitmap = CreateBitmapFromImage(image);
    TemporaryFolder folder;
    std::error_code error;
    EXPECT_FALSE(SaveBitmapPng(bitmap, folder.path() / "missing" / "chart.png", error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(SaveBitmapPng(HBITMAP{}, folder.path() / "none.png", error));
    EXPECT_EQ(error, std::errc::invalid_argument);
    EXPECT_TRUE(SaveBitmapPng(bitmap, folder.path() / "chart.png", error));
    EXPECT_FALSE(error);
    DeleteObject(bitmap);
}

}  // namespace
