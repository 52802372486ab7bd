// An outside reader of our metafile files: libwmf's wmf2svg must open a
// saved recording and make an SVG of it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/gdi/metafile.h"
#include "tests/gdi/scene.h"
#include "tests/support/outside_programs.h"

namespace {

TEST(Wmf2Svg, ReadsASavedRecording)
{
    if (!ProgramInstalled("wmf2svg")) GTEST_SKIP() << "wmf2svg is not installed (Debian package libwmf-bin)";
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vantrel-gdi-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + std::to_string(std::rand()));
    std::filesystem::create_directories(folder);
    const auto wmf = folder / "scene.wmf";

    // The null name keeps the recording in memory; the file on disk comes only from the save
    // below.
    const HDC dc = CreateMetaFile(nullptr);
    gdi_test::DrawScene(dc);
    const HMETAFILE metafile = CloseMetaFile(dc);
    ASSERT_TRUE(SaveMetaFileFile(metafile, wmf));
    // The reader works from the saved file, so the recording can go before the conversion.
    DeleteMetaFile(metafile);

    const Wmf2SvgRun converted = RunWmf2Svg(wmf, folder);
    EXPECT_EQ(converted.status, 0);
    EXPECT_NE(converted.svg.find("<svg"), std::string::npos) << converted.errors;
    // The scene draws ellipses and a star polygon. Finding both element names shows that the
    // drawing records were read and turned into shapes, where the opening tag alone would also fit
    // an empty picture.
    EXPECT_NE(converted.svg.find("ellipse"), std::string::npos) << converted.svg;
    EXPECT_NE(converted.svg.find("polygon"), std::string::npos) << converted.svg;
    // A complaint fails the test even when the program ends with status 0.
    EXPECT_EQ(converted.errors, "");
    std::filesystem::remove_all(folder);
}

}  // namespace
