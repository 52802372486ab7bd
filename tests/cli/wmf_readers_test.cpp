// Our .wmf files as other programs read them: LibreOffice (headless, all
// files in one run) and libwmf's wmf2gd turn the exported metafile of every
// clipped shape style, and of a plain chart, into a PNG that must agree with
// our own PNG of the same chart at the same size. The shapes of the clipped
// styles run past their bars in a reader that ignores the clip. And an
// exported PNG as LibreOffice places it.

#include <gtest/gtest.h>

#include <QImage>

#include <span>
#include <string>

#include "tests/cli/run_vantrel.h"
#include "tests/support/outside_programs.h"
#include "tests/support/picture_agreement.h"
#include "tests/support/program_state.h"

namespace {

struct Chart {
    std::string name;
    const char* options;
    friend void PrintTo(const Chart& chart, std::ostream* out) { *out << chart.name; }
};

// The eight stacked shape styles clip each bar; Simple Bars and a line
// chart clip nothing.
const Chart kCharts[] = {
    {"StackedCircles", "--style 4"},       {"OverlappingCircles", "--style 5"},
    {"StackedSpheres", "--style 6"},       {"StackedTriangles", "--style 8"},
    {"RotatingTriangles", "--style 9"},    {"OverlappingTriangles", "--style 10"},
    {"StackedDiamonds", "--style 11"},     {"ThreeDimensionalDiamonds", "--style 13"},
    {"SimpleBars", "--style 0"},           {"Lines", "--kind line --style 2"},
};

// Few wide bars, so every shape is large; the tall and the short ones end
// their stacks at different heights.
constexpr const char* kData = "# three shops\n"
                              "12 30 21\n"
                              "27 8 33\n"
                              "18 24 5\n"
                              "35 15 26\n";

// Our pixels without their colour within one pixel on the reader's page:
// smoothed curves and a few edges rounded the other way come to 0.15 % at
// most, where shapes past their clip leave 1.6 % to 3 %.
constexpr double kMostWrongShare = 0.002;

// Every chart exported once for the whole run, as .wmf and .png.
class ExportedCharts {
public:
    ExportedCharts()
    {
        const std::string data = folder_.Write("shops.dat", kData);
        for (const Chart& chart : kCharts)
            for (const char* extension : {".wmf", ".png"}) {
                const Outcome exported = Vantrel("--export " + ShellQuoted(path(chart, extension).string()) +
                                                 " --size 640x480 " + chart.options + " " + ShellQuoted(data));
                if (exported.status != 0) errors_ += exported.err;
            }
    }
    std::filesystem::path path(const Chart& chart, const std::string& suffix) const
    {
        return folder_.path() / (chart.name + suffix);
    }
    const std::filesystem::path& folder() const { return folder_.path(); }
    const std::string& errors() const { return errors_; }

private:
    TemporaryFolder folder_;
    std::string errors_;
};

const ExportedCharts& Exported()
{
    static const ExportedCharts charts;
    return charts;
}

// LibreOffice turns every exported metafile into a PNG in one start, with
// a profile of its own so that no user's settings (or running instance)
// take part: the exit status.
int ConvertWithLibreOffice()
{
    static const int status = [] {
        const std::filesystem::path& folder = Exported().folder();
        std::string wmfs;
        for (const Chart& chart : kCharts) wmfs += " " + ShellQuoted(Exported().path(chart, ".wmf").string());
        return RunShell("cd " + ShellQuoted(folder.string()) + " && soffice " +
                        ShellQuoted("-env:UserInstallation=file://" + (folder / "profile").string()) +
                        " --headless --norestore --convert-to png --outdir libreoffice" + wmfs +
                        " >soffice.log 2>&1");
    }();
    return status;
}

class WmfReaders : public testing::TestWithParam<Chart> {
protected:
    static QImage Ours(const Chart& chart)
    {
        return QImage(QString::fromStdString(Exported().path(chart, ".png").string()));
    }

    static void ExpectAgreement(const QImage& ours, const QImage& theirs, const std::string& reader)
    {
        ASSERT_EQ(Exported().errors(), "");
        ASSERT_FALSE(ours.isNull());
        ASSERT_FALSE(theirs.isNull()) << reader << " wrote no PNG";
        const PictureAgreement agreement = CompareWithPage(ours, theirs);
        ASSERT_TRUE(agreement.found) << reader << " shows no picture of our size on its " << theirs.width() << " x "
                                     << theirs.height() << " page";
        EXPECT_LE(agreement.wrong, static_cast<long>(kMostWrongShare * static_cast<double>(agreement.compared)))
            << reader << ": " << agreement.wrong << " of " << agreement.compared
            << " pixels have no pixel of their colour nearby, first at" << agreement.where
            << "; our picture lies at " << agreement.left << "," << agreement.top;
    }
};

TEST_P(WmfReaders, LibreOfficeDrawsTheMetafileAsOurBitmap)
{
    if (!ProgramInstalled("soffice")) GTEST_SKIP() << "LibreOffice is not installed (Debian package libreoffice-draw)";
    ASSERT_EQ(ConvertWithLibreOffice(), 0) << ReadWholeFile(Exported().folder() / "soffice.log");
    const Chart& chart = GetParam();
    const QImage theirs(
        QString::fromStdString((Exported().folder() / "libreoffice" / (std::string(chart.name) + ".png")).string()));
    ExpectAgreement(Ours(chart), theirs, "LibreOffice");
}

INSTANTIATE_TEST_SUITE_P(ClippedStylesAndPlainCharts, WmfReaders, testing::ValuesIn(kCharts),
                         [](const auto& test) { return test.param.name; });

// wmf2gd outlines ellipses without filling them, so the circle and sphere
// styles are left to LibreOffice.
class Wmf2Gd : public WmfReaders {};

TEST_P(Wmf2Gd, DrawsTheMetafileAsOurBitmap)
{
    if (!ProgramInstalled("wmf2gd")) GTEST_SKIP() << "wmf2gd is not installed (Debian package libwmf-bin)";
    const Chart& chart = GetParam();
    const std::filesystem::path wmf = Exported().path(chart, ".wmf");
    const std::filesystem::path png = Exported().path(chart, "-wmf2gd.png");
    // At the picture's own size in pixels, not its size in points.
    ASSERT_EQ(RunShell("wmf2gd -t png --maxwidth=640 --maxheight=480 --maxsize -o " + ShellQuoted(png.string()) +
                       " " + ShellQuoted(wmf.string()) + " >/dev/null 2>&1"),
              0);
    ExpectAgreement(Ours(chart), QImage(QString::fromStdString(png.string())), "wmf2gd");
}

INSTANTIATE_TEST_SUITE_P(PolygonStylesAndPlainCharts, Wmf2Gd, testing::ValuesIn(std::span(kCharts).subspan(3)),
                         [](const auto& test) { return test.param.name; });

}  // namespace

// An exported PNG carries its size: LibreOffice places it at 96 pixels per
// inch, as the window showed it, not at the resolution it guesses for a
// picture that says nothing (86).
TEST(PngInLibreOffice, IsPlacedAtNinetySixPixelsPerInch)
{
    if (!ProgramInstalled("soffice")) GTEST_SKIP() << "LibreOffice is not installed (Debian package libreoffice-draw)";
    ASSERT_EQ(Exported().errors(), "");
    const std::filesystem::path folder = Exported().folder();
    const std::string png = Exported().path(kCharts[8], ".png").string();
    ASSERT_EQ(RunShell("cd " + ShellQuoted(folder.string()) + " && soffice " +
                       ShellQuoted("-env:UserInstallation=file://" + (folder / "png-profile").string()) +
                       " --headless --norestore --convert-to pdf:draw_pdf_Export --outdir placed " +
                       ShellQuoted(png) + " >soffice-png.log 2>&1"),
              0)
        << ReadWholeFile(folder / "soffice-png.log");
    // pdfimages lists the picture's pixels and the resolution it was placed at.
    const std::string listed = (folder / "placed.txt").string();
    ASSERT_EQ(RunShell("pdfimages -list " + ShellQuoted((folder / "placed" / "SimpleBars.pdf").string()) + " > " +
                       ShellQuoted(listed)),
              0);
    const std::string listing = ReadWholeFile(listed);
    EXPECT_NE(listing.find(" 640   480 "), std::string::npos) << listing;
    EXPECT_EQ(RunShell("awk 'NR == 3 { found = 1; exit !($13 == 96 && $14 == 96) } END { exit !found }' " +
                       ShellQuoted(listed)),
              0)
        << listing;
}
