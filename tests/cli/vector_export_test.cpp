// `vantrel --export` of .svg and .pdf as the programs that read them see it:
// rsvg-convert and pdftoppm draw what our bitmap of the same chart shows,
// the clipped shape columns included, and the PDF is vector drawing that
// passes qpdf's check.

#include "app/chart_pictures.h"
#include "app/startup.h"
#include "chart/render_chart.h"
#include "data/loader.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/qt_bridge.h"
#include "render/draw_context.h"
#include "tests/cli/run_vantrel.h"
#include "tests/support/layer_state.h"
#include "tests/support/outside_programs.h"
#include "tests/support/picture_agreement.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;

// A reader's rendering may differ from our bitmap on this share of the
// pixels (the odd pixel where a slanted or curved edge meets a one-pixel
// outline); shapes drawn past their clip cost from 0.6 % (Stacked
// Diamonds) to 1.7 % (Stacked Circles) of this picture.
constexpr double kMostUnmatchedShare = 0.005;

// pdftoppm draws the page at this many pixels per unit.
constexpr int kSamples = 5;

struct ChartCase {
    const char* name;
    const char* options;
};

// A plain chart of each kind, and every bar style that clips its shapes.
constexpr ChartCase kCharts[] = {
    {"Simple Bars", "--style 0"},
    {"Three Dimensional Bars", "--style 1"},
    {"Stacked Circles", "--style 4"},
    {"Overlapping Circles", "--style 5"},
    {"Stacked Spheres", "--style 6"},
    {"Stacked Triangles", "--style 8"},
    {"Rotating Triangles", "--style 9"},
    {"Overlapping Triangles", "--style 10"},
    {"Stacked Diamonds", "--style 11"},
    {"Three Dimensional Diamonds", "--style 13"},
    {"Hair lines", "--kind line --style 0"},
    {"Very thick arrows", "--kind line --style 3 --line-width -3"},
    {"Thin to thick, round ends", "--kind line --style 5 --line-width -2"},
    {"Large circles", "--kind point --style 0 --point-size -2"},
    {"Very large stars", "--kind point --style 3 --point-size -3"},
};

class VectorExportTest : public ::testing::Test {
protected:
    void SetUp() override { ResetRenderingState(); }
    void TearDown() override { ResetRenderingState(); }

    std::string Path(const std::string& name) const { return (files.path() / name).string(); }

    // Exports the chart to `name`; the outcome's status must be 0.
    void Export(const ChartCase& chart, const std::string& name)
    {
        const Outcome outcome = Vantrel("--export " + ShellQuoted(Path(name)) + " --size " + std::to_string(kWidth) +
                                        "x" + std::to_string(kHeight) + " " + chart.options + " " + ShellQuoted(data));
        ASSERT_EQ(outcome.status, 0) << chart.name << ": " << outcome.err;
    }

    QImage OurBitmap(const ChartCase& chart)
    {
        Export(chart, "ours.png");
        return QImage(QString::fromStdString(Path("ours.png")));
    }

    void ExpectAgreement(const QImage& ours, const QImage& theirs, const ChartCase& chart, const char* reader)
    {
        ASSERT_FALSE(theirs.isNull()) << chart.name << ": " << reader << " drew nothing";
        ASSERT_EQ(theirs.size(), ours.size()) << chart.name << ": " << reader << " sees another size";
        const long unmatched = PixelsWithoutSameColourNearby(ours, theirs, ours.rect());
        EXPECT_LE(unmatched, kMostUnmatchedShare * kWidth * kHeight)
            << chart.name << ": " << reader << " differs from our bitmap in " << unmatched << " pixels";
    }

    TemporaryConfigHome home;  // the child inherits it: no user settings are touched
    TemporaryFolder files;
    // Bars of different heights side by side, wide enough for every style.
    std::string data = files.Write("chart.dat", "40 80 20\n90 30 60\n55 120 75\n10 65 100\n70 45 35\n");
};

TEST_F(VectorExportTest, RsvgDrawsTheSvgAsOurBitmap)
{
    if (!ProgramInstalled("rsvg-convert")) GTEST_SKIP() << "rsvg-convert is not installed (Debian package librsvg2-bin)";
    for (const ChartCase& chart : kCharts) {
        const QImage ours = OurBitmap(chart);
        Export(chart, "chart.svg");
        // At its physical size of 96 units per inch, which rsvg-convert
        // turns back into pixels at its default of 96 per inch.
        ASSERT_EQ(RunShell("rsvg-convert -o " + ShellQuoted(Path("rsvg.png")) + " " + ShellQuoted(Path("chart.svg"))), 0)
            << chart.name;
        ExpectAgreement(ours, QImage(QString::fromStdString(Path("rsvg.png"))), chart, "rsvg-convert");
    }
}

TEST_F(VectorExportTest, PdftoppmDrawsThePdfAsOurBitmap)
{
    if (!ProgramInstalled("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed (Debian package poppler-utils)";
    for (const ChartCase& chart : kCharts) {
        const QImage ours = OurBitmap(chart);
        Export(chart, "chart.pdf");
        // The page is the picture at 96 units per inch. Without smoothing,
        // pdftoppm sets every pixel a shape touches, which thickens slanted
        // lines; drawn at five times 96 dpi and read at our pixels' centres
        // it shows which pixels the shapes cover.
        ASSERT_EQ(RunShell("pdftoppm -r " + std::to_string(96 * kSamples) + " -aa no -aaVector no -singlefile -png " +
                           ShellQuoted(Path("chart.pdf")) + " " + ShellQuoted(Path("poppler"))),
                  0)
            << chart.name;
        const QImage page(QString::fromStdString(Path("poppler.png")));
        ExpectAgreement(ours, SampledAtPixelCentres(page, kSamples), chart, "pdftoppm");
    }
}

// The clipboard's SVG is the copy's recording played back, with its clips
// as saved and restored states; the export draws straight into the SVG.
// Both must give the same bytes, so that a paste is what an export writes.
TEST_F(VectorExportTest, TheRecordingPlayedBackGivesTheExportedSvg)
{
    const ChartCase& stackedCircles = kCharts[2];
    Export(stackedCircles, "chart.svg");
    SetWindowCreationDefaults();
    SetPlotRectangle(layout, kWidth, kHeight);
    LoadStartupSettings();
    ASSERT_EQ(LoadDataFile(data, layout, columns), LoadOk);
    for (int c = 0; c < layout.columnCount; ++c) columns[static_cast<size_t>(c)].style = 4;
    HMETAFILE metafile = RecordChartMetafile(RECT{0, 0, kWidth, kHeight});
    const QByteArray played = RenderMetaFileToSvg(metafile);
    DeleteMetaFile(metafile);
    EXPECT_EQ(played.toStdString(), ReadWholeFile(Path("chart.svg")));
}

TEST_F(VectorExportTest, ThePdfIsVectorDrawingThatPassesQpdfsCheck)
{
    if (!ProgramInstalled("qpdf") || !ProgramInstalled("pdfimages"))
        GTEST_SKIP() << "qpdf or pdfimages is not installed (Debian packages qpdf, poppler-utils)";
    Export(kCharts[2], "chart.pdf");
    const std::string pdf = ShellQuoted(Path("chart.pdf"));
    EXPECT_EQ(RunShell("qpdf --check " + pdf + " >/dev/null"), 0);
    // pdfimages lists its two heading lines and one line per image.
    ASSERT_EQ(RunShell("pdfimages -list " + pdf + " >" + ShellQuoted(Path("images.txt"))), 0);
    const std::string listing = ReadWholeFile(Path("images.txt"));
    EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 2) << listing;
}

}  // namespace
