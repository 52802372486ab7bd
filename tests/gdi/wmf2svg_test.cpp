// An outside reader of our metafile files: libwmf's wmf2svg must open a
// saved recording and make an SVG of it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/gdi/metafile.h"
#include "tests/gdi/scene.h"

namespace {

bool OnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && std::filesystem::exists(std::filesystem::path(folder) / program)) return true;
    return false;
}

TEST(Wmf2Svg, ReadsASavedRecording)
{
    if (!OnPath("wmf2svg")) GTEST_SKIP() << "wmf2svg is not installed (Debian package libwmf-bin)";
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vantrel-gdi-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + std::to_string(std::rand()));
    std::filesystem::create_directories(folder);
    const auto wmf = folder / "scene.wmf", svg = folder / "scene.svg";

    const HDC dc = CreateMetaFile(nullptr);
    gdi_test::DrawScene(dc);
    const HMETAFILE metafile = CloseMetaFile(dc);
    ASSERT_TRUE(SaveMetaFileFile(metafile, wmf));
    DeleteMetaFile(metafile);

    const std::string command = "wmf2svg -o '" + svg.string() + "' '" + wmf.string() + "' 2>'" +
                                (folder / "errors.txt").string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream output(svg);
    std::stringstream text;
    text << output.rdbuf();
    std::ifstream errors(folder / "errors.txt");
    std::stringstream errorText;
    errorText << errors.rdbuf();
    EXPECT_NE(text.str().find("<svg"), std::string::npos) << errorText.str();
    EXPECT_NE(text.str().find("ellipse"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("polygon"), std::string::npos) << text.str();
    EXPECT_EQ(errorText.str(), "");
    std::filesystem::remove_all(folder);
}

}  // namespace
