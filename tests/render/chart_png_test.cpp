// The PNG export of whole charts as users make them, a typical document
// and a long series in every chart kind at full-screen size: the file
// decodes to exactly the chart's pixels and is no larger than zlib's
// run-length deflate of the same Up-filtered rows, the zlib setting that
// suits flat-coloured pictures best.

#include "chart/render_chart.h"
#include "platform/gdi/picture_files.h"
#include "tests/gdi/canvas.h"
#include "tests/render/render_test_support.h"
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

TEST_P(ChartPng, DecodesToTheChartAndIsNoLargerThanZlibsRunLengthDeflate)
{
    const ChartCase& chart = GetParam();
    StoreColumns(Values(chart.columnCount, chart.rowCount));
    SetValueRange(layout, -50.0f, 99.9f);
    for (int c = 0; c < layout.columnCount; ++c) {
        columns[static_cast<std::size_t>(c)].chartKind = chart.kind;
        columns[static_cast<std::size_t>(c)].barWidthPercent = 100;
    }
    currentKind = chart.kind;
    constexpr int16_t kWidth = 1920, kHeight = 1080;
    SetPlot(layout, kWidth / 10, kHeight / 10, kWidth - kWidth / 10, kHeight - kHeight / 10);
    gridOptions = GridOptions{1, 20, 30, 1, 1, 1, 1, 1, 1};
    gdi_test::Canvas canvas(kWidth, kHeight);
    DrawContext.hdc = canvas.dc();
    RenderChart(layout, gridOptions, columns, RECT{0, 0, kWidth, kHeight});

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

}  // namespace
