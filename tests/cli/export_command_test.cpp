// `vantrel --export` as a user runs it: the pictures it writes, compared with
// the drawing the program makes in memory, and its refusals.
#include "app/startup.h"
#include "data/loader.h"
#include "document/color_schemes.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/metafile/metafile_dump.h"
#include "render/draw_context.h"
#include "render/render_chart.h"
#include "tests/cli/run_vantrel.h"
#include "tests/support/outside_programs.h"
#include "tests/support/layer_state.h"

#include <gtest/gtest.h>

#include <QImage>

#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override { ResetRenderingState(); }
    void TearDown() override { ResetRenderingState(); }

    // The metafile the window program records for its clipboard copy of a
    // W x H client area, made in this process.
    std::vector<uint8_t> RecordInProcess(const std::string& file, int16_t w, int16_t h)
    {
        SetWindowCreationDefaults();
        SetPlotRectangle(layout, w, h);
        LoadStartupSettings();
        EXPECT_EQ(LoadDataFile(file, layout, columns), LoadOk);
        HDC recording = CreateMetaFile(nullptr);
        DrawContext.hdc = recording;
        DrawContext.recordingMetafile = 1;
        SetWindowExt(recording, w, h);
        RenderChart(layout, gridOptions, columns, RECT{0, 0, w, h});
        DrawContext.recordingMetafile = 0;
        HMETAFILE metafile = CloseMetaFile(recording);
        std::vector<uint8_t> bytes = GetPlaceableMetaFileBytes(metafile);
        DeleteMetaFile(metafile);
        return bytes;
    }

    TemporaryConfigHome home;  // the child inherits it: no user settings are touched
    TemporaryFolder files;
    std::string data = files.Write("data.dat", "1 2 3\n4 5 6\n2 8 1\n");
};

TEST_F(ExportTest, TheMetafileIsTheClipboardDrawing)
{
    fs::path out = files.path() / "chart.wmf";
    Outcome run = Vantrel("--export " + out.string() + " --size 320x200 " + data);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadBytes(out), RecordInProcess(data, 320, 200));
    EXPECT_TRUE(fs::exists(home.settingsFolder() / "VANTREL.INI")) << "schemes are seeded as at start-up";
}

TEST_F(ExportTest, TheBitmapHasTheClientSizeAndTheSchemeColours)
{
    fs::path out = files.path() / "chart.png";
    Outcome run = Vantrel("--export " + out.string() + " --size 300x200 --scheme 1 " + data);
    ASSERT_EQ(run.status, 0) << run.err;
    QImage image(QString::fromStdString(out.string()));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(300, 200));
    // Scheme 1 paints window and plot background blue.
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(image.pixel(299, 199) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(ExportTest, TheSvgCarriesItsPhysicalSize)
{
    fs::path out = files.path() / "chart.svg";
    Outcome run = Vantrel("--export " + out.string() + " " + data);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<uint8_t> bytes = ReadBytes(out);
    std::string svg(bytes.begin(), bytes.end());
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("mm\""), std::string::npos) << "width and height in millimetres";
}

TEST_F(ExportTest, OtherProgramsReadTheMetafiles)
{
    if (!ProgramInstalled("wmf2svg")) GTEST_SKIP() << "wmf2svg is not installed";
    for (std::string options : {"", "--kind point --point-size -3", "--no-grid --bar-width 40 --style 9",
                                "--kind line --style 7 --line-width -3"}) {
        fs::path out = files.path() / "chart.wmf";
        ASSERT_EQ(Vantrel("--export " + out.string() + " " + options + " " + data).status, 0) << options;
        const Wmf2SvgRun converted = RunWmf2Svg(out, files.path());
        EXPECT_EQ(converted.status, 0) << options << ": " << converted.errors;
    }
}

struct RefusalCase {
    std::string arguments;
    int status;
    std::string message;
};

TEST_F(ExportTest, BadRequestsAreRefusedAndLeaveNoFile)
{
    std::string negative = files.Write("negative.dat", "1 -2\n3 4\n");
    fs::path out = files.path() / "refused.png";
    std::string o = out.string();
    const RefusalCase cases[] = {
        {"--export " + o + " --size 0x10 " + data, 2, "invalid value for --size"},
        {"--export " + o + " --size 640 " + data, 2, "invalid value for --size"},
        {"--export " + o + " --kind pie " + data, 2, "invalid value for --kind"},
        {"--export " + o + " --kind point --style 4 " + data, 2, "no such point style"},
        {"--export " + o + " --style 22 " + data, 2, "no such bar style"},
        {"--export " + o + " --kind line --style 10 " + data, 2, "no such line style"},
        {"--export " + o + " --point-size 1 " + data, 2, "invalid value for --point-size"},
        {"--export " + o + " --bar-width 40000 " + data, 2, "invalid value for --bar-width"},
        {"--export " + o + " --scheme 10 " + data, 2, "only 10 colour schemes are loaded"},
        {"--export " + o + " --frobnicate " + data, 2, "unknown option: --frobnicate"},
        {"--export " + o, 2, "needs a data file"},
        {"--export " + (files.path() / "chart.gif").string() + " " + data, 2, "picture format"},
        {"--export " + o + " " + (files.path() / "missing.dat").string(), 1, "No such file or directory"},
        {"--export " + (files.path() / "no" / "folder.png").string() + " " + data, 1, "No such file or directory"},
        {"--export " + o + " --style 1 " + negative, 2,
         "Bar charts with negative values must use\nthe Simple Bars type."},
    };
    for (const RefusalCase& c : cases) {
        Outcome run = Vantrel(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << "\n" << run.err;
        EXPECT_FALSE(fs::exists(out)) << c.arguments;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(files.path()), fs::directory_iterator{}), 2)
        << "only the two data files: no temporary file is left behind";
}

}  // namespace
