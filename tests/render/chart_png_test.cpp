// The PNG export of whole charts as users make them, a typical document
// and a long series in every chart kind at full-screen size: the file
// decodes to exactly the chart's pixels and is no larger than zlib's
// run-length deflate of the same Up-filtered rows, the zlib setting that
// suits flat-coloured pictures best. And charts of other sizes, down to one
// pixel, as another program (pngtopam) decodes them.

#include "chart/render_chart.h"
#include "platform/gdi/picture_files.h"
#include "tests/gdi/canvas.h"
#include "tests/render/render_test_support.h"
#include "tests/support/outside_programs.h"
#include "tests/support/program_state.h"
#include "tests/support/zlib_png_reference.h"

#include <QImage>

#include <random>

namespace {

using namespace render_test;

struct ChartCase {
    const char* name;
    ChartKind kind;
    int columnCount;
    int rowCount;
};

void PrintTo(const ChartCase& chart, std::ostream* out) { *out << chart.name; }

class ChartPng : public RenderTest, public testing::WithParamInterface<ChartCase> {};

// One-decimal values from -50.0 to 99.9: bars on both sides of the zero line.
std::vector<std::vector<float>> Values(int columnCount, int rowCount)
{
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> tenths(-500, 999);
    std::vector<std::vector<float>> values(static_cast<std::size_t>(columnCount));
    for (auto& column : values)
        for (int r = 0; r < rowCount; ++r) column.push_back(static_cast<float>(tenths(random)) / 10);
    return values;
}

// Draws the chart of columnCount x rowCount values as that kind (an empty
// document: the grid alone) on a canvas of the size, as the export does.
void DrawChart(gdi_test::Canvas& canvas, ChartKind kind, int columnCount, int rowCount, int16_t lineWidth = 0)
{
    StoreColumns(Values(columnCount, rowCount));
    SetValueRange(layout, -50.0f, 99.9f);
    for (int c = 0; c < layout.columnCount; ++c) {
        columns[static_cast<std::size_t>(c)].chartKind = kind;
        columns[static_cast<std::size_t>(c)].barWidthPercent = 100;
        columns[static_cast<std::size_t>(c)].lineWidth = lineWidth;
    }
    currentKind = kind;
    const QImage size = canvas.image();
    const auto width = static_cast<int16_t>(size.width()), height = static_cast<int16_t>(size.height());
    SetPlot(layout, static_cast<int16_t>(width / 10), static_cast<int16_t>(height / 10),
            static_cast<int16_t>(width - width / 10), static_cast<int16_t>(height - height / 10));
    gridOptions = GridOptions{1, 20, 30, 1, 1, 1, 1, 1, 1};
    DrawContext.hdc = canvas.dc();
    RenderChart(layout, gridOptions, columns, RECT{0, 0, width, height});
}

TEST_P(ChartPng, DecodesToTheChartAndIsNoLargerThanZlibsRunLengthDeflate)
{
    const ChartCase& chart = GetParam();
    gdi_test::Canvas canvas(1920, 1080);
    DrawChart(canvas, chart.kind, chart.columnCount, chart.rowCount);

    const std::string png = BitmapPngBytes(canvas.bitmap());
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG"));
    const QImage drawn = canvas.image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), drawn) << "the pixels changed";
    EXPECT_LE(PngImageDataBytes(png),
              ZlibRleImageDataBytes(reinterpret_cast<const uint32_t*>(drawn.constBits()), drawn.width(), drawn.height(),
                                    static_cast<std::size_t>(drawn.bytesPerLine()) / 4));
}

INSTANTIATE_TEST_SUITE_P(Charts, ChartPng,
                         testing::Values(ChartCase{"TypicalBars", ChartKind::Bar, 6, 200},
                                         ChartCase{"TypicalPoints", ChartKind::Point, 6, 200},
                                         ChartCase{"TypicalLines", ChartKind::Line, 6, 200},
                                         ChartCase{"LongSeriesBars", ChartKind::Bar, 8, 16000},
                                         ChartCase{"LongSeriesPoints", ChartKind::Point, 8, 16000}),
                         [](const testing::TestParamInfo<ChartCase>& tested) { return std::string(tested.param.name); });

struct SizedChart {
    const char* name;
    ChartKind kind;
    int columnCount;
    int rowCount;
    int16_t lineWidth;
    int16_t width;
    int16_t height;
};

void PrintTo(const SizedChart& chart, std::ostream* out) { *out << chart.name; }

class OutsideDecodedChartPng : public RenderTest, public testing::WithParamInterface<SizedChart> {};

// The first pixel where the decoded rows differ from the drawn ones, or "".
std::string FirstDifference(const QImage& drawn, const OutsideDecodedPng& decoded)
{
    if (!decoded.error.empty()) return decoded.error;
    if (decoded.width != drawn.width() || decoded.height != drawn.height())
        return "decoded as " + std::to_string(decoded.width) + "x" + std::to_string(decoded.height);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb pixel = drawn.pixel(x, y);
            const auto* rgb = reinterpret_cast<const uint8_t*>(decoded.rgb.data()) +
                              (static_cast<std::size_t>(y) * static_cast<std::size_t>(drawn.width()) +
                               static_cast<std::size_t>(x)) * 3;
            if (rgb[0] != qRed(pixel) || rgb[1] != qGreen(pixel) || rgb[2] != qBlue(pixel))
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
        }
    return "";
}

TEST_P(OutsideDecodedChartPng, PngtopamGivesBackTheDrawnPixels)
{
    const SizedChart& chart = GetParam();
    gdi_test::Canvas canvas(chart.width, chart.height);
    DrawChart(canvas, chart.kind, chart.columnCount, chart.rowCount, chart.lineWidth);
    TemporaryFolder folder;
    const std::filesystem::path path = folder.path() / "chart.png";
    ASSERT_TRUE(SaveBitmapPng(canvas.bitmap(), path));
    EXPECT_EQ(FirstDifference(canvas.image(), DecodePngOutside(path, folder.path())), "");
}

INSTANTIATE_TEST_SUITE_P(
    Charts, OutsideDecodedChartPng,
    testing::Values(SizedChart{"BarsFullScreen", ChartKind::Bar, 6, 200, 0, 1920, 1080},
                    SizedChart{"Points", ChartKind::Point, 6, 200, 0, 640, 480},
                    SizedChart{"ThickLinesOddSize", ChartKind::Line, 6, 200, -3, 641, 359},
                    SizedChart{"DenseLines", ChartKind::Line, 8, 16000, 0, 1920, 1080},
                    SizedChart{"EmptyChart", ChartKind::Bar, 0, 0, 0, 333, 211},
                    SizedChart{"OnePixel", ChartKind::Bar, 6, 200, 0, 1, 1}),
    [](const testing::TestParamInfo<SizedChart>& tested) { return std::string(tested.param.name); });

}  // namespace
