// The SVG and PDF pictures of `vantrel --export` as the programs that read
// them draw them without smoothing, pixel for pixel against our PNG of the
// same chart: rsvg-convert at the SVG's natural size, pdftoppm at 96 dpi.
// A table of documents (every kind and style, odd sizes, the zero line,
// clips, tapered lines) must meet the goal for each reader: at most 0.02 %
// of the pixels off on average, no picture above 0.5 %, nine in ten exact.
// Each geometry rule of the vector writers is then switched off in turn,
// and a document that shows it must come out worse.

#include "tests/cli/run_vantrel.h"
#include "tests/support/outside_programs.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double kMostMeanShare = 0.0002;
constexpr double kMostShare = 0.005;
constexpr double kLeastExactShare = 0.9;

struct Document {
    std::string name;
    std::string options;  // after --export OUT: size, kind, style ...
    std::string data;     // which data file
    // pdftoppm makes a page 0.75 points wide or high two pixels across at
    // 96 dpi: a picture one pixel wide or high is left to rsvg-convert.
    bool onePixelSide = false;
};

enum class Reader { Rsvg, Pdftoppm };

const char* NameOf(Reader reader) { return reader == Reader::Rsvg ? "rsvg-convert" : "pdftoppm"; }

// The share of pixels where two pictures differ at all; 1 when their sizes
// differ or either is missing.
double DifferingShare(const QImage& ours, const QImage& theirs)
{
    if (ours.isNull() || theirs.isNull() || ours.size() != theirs.size()) return 1;
    const QImage a = ours.convertToFormat(QImage::Format_RGB32);
    const QImage b = theirs.convertToFormat(QImage::Format_RGB32);
    long differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) differing += (rowA[x] & 0xFFFFFF) != (rowB[x] & 0xFFFFFF);
    }
    return double(differing) / (double(a.width()) * a.height());
}

class VectorReadersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!ProgramInstalled("rsvg-convert") || !ProgramInstalled("pdftoppm"))
            GTEST_SKIP() << "rsvg-convert or pdftoppm is not installed (Debian packages librsvg2-bin, poppler-utils)";
    }

    std::string Path(const std::string& name) const { return (files.path() / name).string(); }

    // Exports the document as `format`, with the environment words given;
    // the path of the picture, empty when the export failed.
    std::string Export(const Document& document, const std::string& format, const std::string& environment = "")
    {
        const std::string out = Path("picture." + format);
        const Outcome outcome = Vantrel("--export " + ShellQuoted(out) + " " + document.options + " " +
                                            ShellQuoted(Path(document.data)),
                                        "", environment);
        EXPECT_EQ(outcome.status, 0) << document.name << ": " << outcome.err;
        return outcome.status == 0 ? out : "";
    }

    QImage Drawn(const Document& document, Reader reader, const std::string& environment = "")
    {
        if (reader == Reader::Rsvg) {
            const std::string svg = Export(document, "svg", environment);
            if (svg.empty() || RunShell("rsvg-convert -o " + ShellQuoted(Path("rsvg.png")) + " " + ShellQuoted(svg)) != 0)
                return QImage();
            return QImage(QString::fromStdString(Path("rsvg.png")));
        }
        const std::string pdf = Export(document, "pdf", environment);
        if (pdf.empty() || RunShell("pdftoppm -r 96 -aa no -aaVector no -singlefile -png " + ShellQuoted(pdf) + " " +
                                    ShellQuoted(Path("poppler"))) != 0)
            return QImage();
        return QImage(QString::fromStdString(Path("poppler.png")));
    }

    QImage Ours(const Document& document)
    {
        const std::string png = Export(document, "png");
        return png.empty() ? QImage() : QImage(QString::fromStdString(png));
    }

    void WriteData()
    {
        // Columns of different heights, and the same with negative values
        // (the zero line), and a 40-row zigzag (lines that turn at every row).
        std::string rising, signedValues, zigzag;
        for (int row = 0; row < 12; ++row) {
            rising += std::to_string(10 + (row * 37) % 90) + " " + std::to_string(5 + (row * 53) % 70) + " " +
                      std::to_string(20 + (row * 29) % 60) + "\n";
            signedValues += std::to_string((row * 37) % 90 - 40) + " " + std::to_string((row * 53) % 70 - 25) + "\n";
        }
        for (int row = 0; row < 40; ++row) zigzag += std::to_string(row % 2 ? 90 : 10) + " " + std::to_string(row % 3 * 30) + "\n";
        files.Write("rising.dat", rising);
        files.Write("signed.dat", signedValues);
        files.Write("zigzag.dat", zigzag);
        files.Write("pm.dat", "-1 1\n1 -1\n");
    }

    std::vector<Document> Table()
    {
        std::vector<Document> table;
        const char* sizes[] = {"301x251", "333x199", "97x61", "640x480"};
        int n = 0;
        const auto size = [&] { return std::string("--size ") + sizes[n++ % 4]; };
        for (int style = 0; style < 22; ++style)
            table.push_back({"bar style " + std::to_string(style), size() + " --kind bar --style " + std::to_string(style),
                             "rising.dat"});
        for (int style = 0; style < 10; ++style)
            for (const char* width : {"0", "-1", "-2", "-3"})
                table.push_back({"line style " + std::to_string(style) + " width " + width,
                                 size() + " --kind line --style " + std::to_string(style) + " --line-width " + width,
                                 style % 2 ? "zigzag.dat" : "rising.dat"});
        for (int style = 0; style < 4; ++style)
            for (const char* point : {"0", "-1", "-2", "-3"})
                table.push_back({"point style " + std::to_string(style) + " size " + point,
                                 size() + " --kind point --style " + std::to_string(style) + " --point-size " + point,
                                 "rising.dat"});
        table.push_back({"the zero line", "--size 301x251 --kind bar", "pm.dat"});
        table.push_back({"negative bars", "--size 333x999 --kind bar", "signed.dat"});
        table.push_back({"negative lines", "--size 640x480 --kind line --line-width -2", "signed.dat"});
        table.push_back({"no grid", "--size 199x97 --no-grid --kind bar --style 4", "rising.dat"});
        table.push_back({"narrow bars", "--size 1001x301 --kind bar --style 9 --bar-width 37", "rising.dat"});
        table.push_back({"one pixel", "--size 1x1 --kind bar", "rising.dat", true});
        table.push_back({"thin tapered lines on a zigzag", "--size 640x480 --kind line --style 8 --line-width -1",
                         "zigzag.dat"});
        return table;
    }

    TemporaryConfigHome home;  // the child inherits it: no user settings are touched
    TemporaryFolder files;
};

TEST_F(VectorReadersTest, EveryReaderDrawsTheTableAsOurBitmap)
{
    WriteData();
    const std::vector<Document> table = Table();
    for (const Reader reader : {Reader::Rsvg, Reader::Pdftoppm}) {
        SCOPED_TRACE(NameOf(reader));
        double sum = 0, worst = 0;
        int exact = 0;
        std::string worstName;
        std::size_t drawn = 0;
        for (const Document& document : table) {
            if (reader == Reader::Pdftoppm && document.onePixelSide) continue;
            ++drawn;
            const double share = DifferingShare(Ours(document), Drawn(document, reader));
            sum += share;
            exact += share == 0;
            if (share > worst) {
                worst = share;
                worstName = document.name;
            }
            EXPECT_LE(share, kMostShare) << document.name << " (" << document.options << ")";
        }
        const double mean = sum / double(drawn);
        std::printf("%s: %d of %zu exact, strict mean %.4f %%, max %.4f %% (%s)\n", NameOf(reader), exact, drawn,
                    100 * mean, 100 * worst, worstName.c_str());
        EXPECT_LE(mean, kMostMeanShare);
        EXPECT_GE(exact, kLeastExactShare * double(drawn));
    }
}

// Without each rule a document that needs it is drawn otherwise than our
// bitmap by the reader that shows it; with all rules it is exact.
TEST_F(VectorReadersTest, EachGeometryRuleIsWhatMakesItsDocumentExact)
{
    WriteData();
    const struct {
        const char* rule;
        Document document;
        Reader reader;
    } cases[] = {
        {"even-width", {"the zero line, a two-pixel pen", "--size 301x251 --kind bar", "pm.dat"}, Reader::Pdftoppm},
        {"hairline-join", {"outlined stars close together", "--size 97x61 --kind point --style 3", "zigzag.dat"},
         Reader::Rsvg},
        {"zero-area", {"thin tapered lines on a zigzag", "--size 640x480 --kind line --style 8 --line-width -1",
                       "zigzag.dat"},
         Reader::Pdftoppm},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        const QImage ours = Ours(c.document);
        const double with = DifferingShare(ours, Drawn(c.document, c.reader));
        const double without =
            DifferingShare(ours, Drawn(c.document, c.reader, std::string("VANTREL_TEST_VECTOR_RULES_OFF=") + c.rule));
        EXPECT_EQ(with, 0) << c.document.name << " by " << NameOf(c.reader);
        EXPECT_GT(without, kMostMeanShare) << c.document.name << " by " << NameOf(c.reader) << " without the rule";
    }
}

}  // namespace
