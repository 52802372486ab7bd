// The SVG, PDF and metafile pictures of `vantrel --export` as the programs
// that read them draw them without smoothing, pixel for pixel against our
// PNG of the same chart: rsvg-convert at the SVG's natural size; pdftoppm,
// Ghostscript and mutool at 96 dpi (the page is 0.75 points a pixel);
// LibreOffice's picture of the metafile, found on its page. A table of
// documents (every kind and style, odd sizes, the zero line, clips, tapered
// lines) must meet the goal for each reader that meets it: at most 0.02 %
// of the pixels off on average, no picture above 0.5 %, nine in ten exact.
// Each geometry rule of the vector writers is then switched off in turn (in
// a program of the tests: the shipped one cannot), and a document that
// shows it must come out worse.

#include "tests/cli/run_vantrel.h"
#include "tests/support/outside_programs.h"
#include "tests/support/picture_agreement.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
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
    // pdftoppm and Ghostscript make a page 0.75 points wide or high two
    // pixels across at 96 dpi: a picture one pixel wide or high is left to
    // the other readers.
    bool onePixelSide = false;
    // LibreOffice shrinks a picture wider than its A4 page to fit it.
    bool widerThanAPage = false;
};

enum class Reader { Rsvg, Pdftoppm, Ghostscript, Mutool, LibreOffice };

struct ReaderInfo {
    Reader reader;
    const char* name;
    const char* program;
    const char* package;  // Debian's
    const char* format;   // what it reads of ours
};

constexpr ReaderInfo kReaders[] = {
    {Reader::Rsvg, "rsvg-convert", "rsvg-convert", "librsvg2-bin", "svg"},
    {Reader::Pdftoppm, "pdftoppm", "pdftoppm", "poppler-utils", "pdf"},
    {Reader::Ghostscript, "Ghostscript", "gs", "ghostscript", "pdf"},
    {Reader::Mutool, "mutool", "mutool", "mupdf-tools", "pdf"},
    {Reader::LibreOffice, "LibreOffice", "soffice", "libreoffice-draw", "wmf"},
};

const ReaderInfo& Info(Reader reader)
{
    return *std::find_if(std::begin(kReaders), std::end(kReaders),
                         [reader](const auto& r) { return r.reader == reader; });
}

QImage Opaque(const QImage& image)
{
    if (image.isNull() || !image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB32);
    QImage page(image.size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter(&page).drawImage(0, 0, image);
    return page;
}

// The share of pixels where two pictures of one size differ at all; 1 when
// their sizes differ or either is missing.
double DifferingShare(const QImage& ours, const QImage& theirs, QPoint at = {0, 0})
{
    if (ours.isNull() || theirs.isNull() || !theirs.rect().contains(QRect(at, ours.size()))) return 1;
    const QImage a = Opaque(ours);
    const QImage b = Opaque(theirs);
    long differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y + at.y())) + at.x();
        for (int x = 0; x < a.width(); ++x) differing += (rowA[x] & 0xFFFFFF) != (rowB[x] & 0xFFFFFF);
    }
    return double(differing) / (double(a.width()) * a.height());
}

// Our picture somewhere on a reader's white page: the least share off at
// the box of what is not white and one pixel around it.
double DifferingShareOnPage(const QImage& ours, const QImage& pageImage)
{
    if (ours.isNull() || pageImage.isNull()) return 1;
    const QImage page = Opaque(pageImage);
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x)
            if ((row[x] & 0xFFFFFF) != 0xFFFFFF) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    if (right < 0) return 1;
    double best = 1;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) best = std::min(best, DifferingShare(ours, page, {left + dx, top + dy}));
    return best;
}

struct Measure {
    int exact = 0;
    std::size_t drawn = 0;
    double sum = 0;
    double worst = 0;
    std::string worstName;
    std::vector<std::string> over;  // the pictures above kMostShare
    double mean() const { return drawn ? sum / double(drawn) : 0; }
};

// Every document of the table exported once for the whole run, as PNG,
// SVG, PDF and metafile, and the readers' pictures of them.
class ExportedTable {
public:
    // Our PNG and the picture in `format` ("" for none) of each document.
    explicit ExportedTable(const std::string& format)
    {
        WriteData();
        table_ = Table();
        for (std::size_t i = 0; i < table_.size(); ++i)
            for (const std::string& wanted : {std::string("png"), format}) {
                if (wanted.empty()) continue;
                const Outcome outcome = Vantrel("--export " + ShellQuoted(Picture(i, wanted)) + " " +
                                                table_[i].options + " " + ShellQuoted(Path(table_[i].data)));
                if (outcome.status != 0) errors_ += table_[i].name + ": " + outcome.err;
            }
    }

    const std::vector<Document>& table() const { return table_; }
    const std::string& errors() const { return errors_; }
    std::string Path(const std::string& name) const { return (files_.path() / name).string(); }
    std::string Picture(std::size_t i, const std::string& suffix) const
    {
        return Path("d" + std::to_string(i) + "." + suffix);
    }
    QImage Ours(std::size_t i) const { return QImage(QString::fromStdString(Picture(i, "png"))); }

    // The reader's picture of document i, drawn at our size.
    QImage Drawn(std::size_t i, Reader reader) const
    {
        if (reader == Reader::Ghostscript)
            return QImage(QString::fromStdString(Path("gs-" + std::to_string(i + 1) + ".png")));
        const std::string in = Picture(i, Info(reader).format);
        const std::string out = Picture(i, std::string(Info(reader).program) + ".png");
        return Render(reader, in, out) ? QImage(QString::fromStdString(out)) : QImage();
    }

    // LibreOffice draws every metafile of the table in one start, each on a
    // page of its own (with a profile of its own, no smoothing): the exit
    // status.
    int ConvertWithLibreOffice() const
    {
        std::string wmfs;
        for (std::size_t i = 0; i < table_.size(); ++i) wmfs += " " + ShellQuoted(Picture(i, "wmf"));
        files_.Write("profile/user/registrymodifications.xcu", kNoSmoothing);
        return RunShell("cd " + ShellQuoted(files_.path().string()) + " && soffice " +
                        ShellQuoted("-env:UserInstallation=file://" + Path("profile")) +
                        " --headless --norestore --convert-to png --outdir libreoffice" + wmfs + " >soffice.log 2>&1");
    }
    // Ghostscript draws all the PDFs in one start (it takes a while to
    // start), each page into gs-N.png, N counting from 1: the exit status.
    int ConvertWithGhostscript() const
    {
        std::string pdfs;
        for (std::size_t i = 0; i < table_.size(); ++i) pdfs += " " + ShellQuoted(Picture(i, "pdf"));
        return RunShell(std::string(kGhostscript) + " -sOutputFile=" + ShellQuoted(Path("gs-%d.png")) + pdfs +
                        " 2>/dev/null");
    }
    QImage LibreOfficePage(std::size_t i) const
    {
        return QImage(QString::fromStdString(Path("libreoffice/d" + std::to_string(i) + ".png")));
    }

    static bool Render(Reader reader, const std::string& in, const std::string& out)
    {
        const std::string command = [&]() -> std::string {
            switch (reader) {
            case Reader::Rsvg: return "rsvg-convert -o " + ShellQuoted(out) + " " + ShellQuoted(in);
            case Reader::Pdftoppm: {
                const std::string stem = out.substr(0, out.size() - 4);
                return "pdftoppm -r 96 -aa no -aaVector no -singlefile -png " + ShellQuoted(in) + " " +
                       ShellQuoted(stem);
            }
            case Reader::Ghostscript:
                return std::string(kGhostscript) + " -sOutputFile=" + ShellQuoted(out) + " " + ShellQuoted(in);
            case Reader::Mutool: return "mutool draw -q -A 0 -r 96 -o " + ShellQuoted(out) + " " + ShellQuoted(in);
            case Reader::LibreOffice: return "false";
            }
            return "false";
        }();
        return RunShell(command + " 2>/dev/null") == 0;
    }

private:
    static constexpr const char* kGhostscript =
        "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=png16m -r96 -dGraphicsAlphaBits=1 -dTextAlphaBits=1";
    static constexpr const char* kNoSmoothing =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
        "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "<item oor:path=\"/org.openoffice.Office.Common/Drawinglayer\"><prop oor:name=\"AntiAliasing\" "
        "oor:op=\"fuse\"><value>false</value></prop></item>\n"
        "</oor:items>\n";

    void WriteData() const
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
        files_.Write("rising.dat", rising);
        files_.Write("signed.dat", signedValues);
        files_.Write("zigzag.dat", zigzag);
        files_.Write("pm.dat", "-1 1\n1 -1\n");
    }

    static std::vector<Document> Table()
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
        table.push_back({"narrow bars", "--size 1001x301 --kind bar --style 9 --bar-width 37", "rising.dat", false, true});
        table.push_back({"one pixel", "--size 1x1 --kind bar", "rising.dat", true});
        table.push_back({"thin tapered lines on a zigzag", "--size 640x480 --kind line --style 8 --line-width -1",
                         "zigzag.dat"});
        return table;
    }

    TemporaryConfigHome home_;  // the children inherit it: no user settings are touched
    TemporaryFolder files_;
    std::vector<Document> table_;
    std::string errors_;
};

// One export of the table for each format read in the run (a test run on
// its own exports only what it reads).
const ExportedTable& Exported(const std::string& format)
{
    static std::map<std::string, std::unique_ptr<ExportedTable>> tables;
    std::unique_ptr<ExportedTable>& table = tables[format];
    if (!table) table = std::make_unique<ExportedTable>(format);
    return *table;
}

void Add(Measure& measure, const Document& document, double share)
{
    ++measure.drawn;
    measure.sum += share;
    measure.exact += share == 0;
    if (share > measure.worst) {
        measure.worst = share;
        measure.worstName = document.name;
    }
    if (share > kMostShare)
        measure.over.push_back(document.name + " (" + document.options + "): " + std::to_string(100 * share) + " %");
}

void Report(const char* reader, const Measure& measure)
{
    std::printf("%s: %d of %zu exact, strict mean %.4f %%, max %.4f %% (%s)\n", reader, measure.exact, measure.drawn,
                100 * measure.mean(), 100 * measure.worst, measure.worstName.c_str());
    for (const std::string& over : measure.over) std::printf("  above %.1f %%: %s\n", 100 * kMostShare, over.c_str());
}

void ExpectTheGoal(const Measure& measure)
{
    for (const std::string& over : measure.over) ADD_FAILURE() << "above " << 100 * kMostShare << " %: " << over;
    EXPECT_LE(measure.mean(), kMostMeanShare);
    EXPECT_GE(measure.exact, kLeastExactShare * double(measure.drawn));
}

class VectorReadersTest : public ::testing::TestWithParam<Reader> {};

TEST_P(VectorReadersTest, DrawsTheTableAsOurBitmap)
{
    const ReaderInfo& reader = Info(GetParam());
    if (!ProgramInstalled(reader.program))
        GTEST_SKIP() << reader.program << " is not installed (Debian package " << reader.package << ")";
    const ExportedTable& exported = Exported(reader.format);
    ASSERT_EQ(exported.errors(), "");
    if (GetParam() == Reader::LibreOffice) {
        ASSERT_EQ(exported.ConvertWithLibreOffice(), 0) << ReadWholeFile(exported.Path("soffice.log"));
    }
    if (GetParam() == Reader::Ghostscript) {
        ASSERT_EQ(exported.ConvertWithGhostscript(), 0);
    }
    const bool libreOffice = GetParam() == Reader::LibreOffice;
    Measure measure;
    for (std::size_t i = 0; i < exported.table().size(); ++i) {
        const Document& document = exported.table()[i];
        const bool pageOfTwoPixels = GetParam() == Reader::Pdftoppm || GetParam() == Reader::Ghostscript;
        if (pageOfTwoPixels && document.onePixelSide) continue;
        if (libreOffice && (document.onePixelSide || document.widerThanAPage)) continue;
        if (!libreOffice) {
            Add(measure, document, DifferingShare(exported.Ours(i), exported.Drawn(i, GetParam())));
            continue;
        }
        const QImage page = exported.LibreOfficePage(i);
        Add(measure, document, DifferingShareOnPage(exported.Ours(i), page));
        // LibreOffice draws a rectangle's frame up to its right and bottom
        // edge, one pixel past ours, and steps one-pixel lines its own way:
        // what holds is our picture, at our size, on its page.
        EXPECT_TRUE(CompareWithPage(exported.Ours(i), page).found) << document.name;
    }
    Report(reader.name, measure);
    if (!libreOffice) ExpectTheGoal(measure);
}

INSTANTIATE_TEST_SUITE_P(EveryReader, VectorReadersTest,
                         testing::Values(Reader::Rsvg, Reader::Pdftoppm, Reader::Ghostscript, Reader::Mutool,
                                         Reader::LibreOffice),
                         [](const auto& test) {
                             std::string name = Info(test.param).program;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

// Without each rule a document that needs it is drawn otherwise than our
// bitmap by the reader that shows it; with all rules it is exact.
TEST(VectorGeometryRules, EachRuleIsWhatMakesItsDocumentExact)
{
    if (!ProgramInstalled("rsvg-convert") || !ProgramInstalled("pdftoppm"))
        GTEST_SKIP() << "rsvg-convert or pdftoppm is not installed (Debian packages librsvg2-bin, poppler-utils)";
    const ExportedTable& exported = Exported("");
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
    const auto drawn = [&](const Document& document, const std::string& program, const char* format,
                           const std::string& environment) {
        const std::string picture = exported.Path(std::string("rules.") + format);
        const Outcome outcome = RunProgram(program, "--export " + ShellQuoted(picture) + " " + document.options + " " +
                                                        ShellQuoted(exported.Path(document.data)),
                                           "", environment);
        EXPECT_EQ(outcome.status, 0) << document.name << ": " << outcome.err;
        return QImage(QString::fromStdString(picture));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        const char* format = Info(c.reader).format;
        const QImage ours = drawn(c.document, VANTREL_EXECUTABLE, "png", "");
        const auto readerOf = [&](const std::string& program, const std::string& environment) {
            drawn(c.document, program, format, environment);
            const std::string out = exported.Path("rules-drawn.png");
            return ExportedTable::Render(c.reader, exported.Path(std::string("rules.") + format), out)
                       ? QImage(QString::fromStdString(out))
                       : QImage();
        };
        const double with = DifferingShare(ours, readerOf(VANTREL_RULES_TEST_EXECUTABLE, ""));
        const double without = DifferingShare(
            ours, readerOf(VANTREL_RULES_TEST_EXECUTABLE, std::string("VANTREL_TEST_VECTOR_RULES_OFF=") + c.rule));
        EXPECT_EQ(with, 0) << c.document.name << " by " << Info(c.reader).name;
        EXPECT_GT(without, kMostMeanShare) << c.document.name << " by " << Info(c.reader).name << " without the rule";
        // The shipped program follows the rule whatever its environment says.
        const double shipped = DifferingShare(
            ours, readerOf(VANTREL_EXECUTABLE, std::string("VANTREL_TEST_VECTOR_RULES_OFF=") + c.rule));
        EXPECT_EQ(shipped, 0) << c.document.name << " by " << Info(c.reader).name << " from the shipped program";
    }
}

// Neither shipped program holds the name of the switch.
TEST(VectorGeometryRules, TheShippedProgramsCannotSwitchThemOff)
{
    for (const char* program : {VANTREL_EXECUTABLE, VANTREL_GUI_EXECUTABLE}) {
        const std::string bytes = ReadWholeFile(program);
        ASSERT_FALSE(bytes.empty()) << program;
        EXPECT_EQ(bytes.find("VANTREL_TEST_VECTOR_RULES_OFF"), std::string::npos) << program;
    }
}

}  // namespace
