// Another program reads our clipboard: the window program copies on a real
// X server (Xvfb) and xclip lists and reads what it offers. Skipped where
// xvfb-run or xclip is missing.

#include "options/system_options_dialog.h"
#include "tests/app/pasted_pictures.h"
#include "tests/support/outside_programs.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The window program on Xvfb opens the example, copies it with Ctrl+Insert
// and serves the clipboard; meanwhile xclip saves what another program would
// paste, one file per target.
class ClipboardXclipTest : public ::testing::Test {
protected:
    struct Paste {
        std::string target;
        std::string file;
    };

    void SetUp() override
    {
        if (!ProgramInstalled("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
        if (!ProgramInstalled("xclip")) GTEST_SKIP() << "xclip is not installed";
    }

    fs::path File(const std::string& name) const { return folder.path() / name; }
    std::string Log() const { return ReadWholeFile(File("log.txt")); }

    // seed: a file that xclip puts on the clipboard as image/png before the
    // program starts, so that what the copy leaves behind is seen.
    void CopyAndPaste(const std::vector<Paste>& pastes, const std::string& seed = {})
    {
        const std::string ready = ShellQuoted(File("ready").string());
        std::ofstream script(File("run.sh"));
        script << "unset QT_QPA_PLATFORM WAYLAND_DISPLAY\n";
        if (!seed.empty())
            script << "xclip -selection clipboard -t image/png -i " << ShellQuoted(seed) << "\n";
        script << ShellQuoted(CLIPBOARD_OWNER) << " " << ShellQuoted(kExample) << " " << ready << " &\n"
               << "owner=$!\n"
               << "for i in $(seq 300); do [ -e " << ready << " ] && break; sleep 0.1; done\n";
        for (const Paste& paste : pastes)
            script << "timeout 20 xclip -selection clipboard -t " << ShellQuoted(paste.target) << " -o > "
                   << ShellQuoted(File(paste.file).string()) << "\n";
        script << "kill $owner 2>/dev/null; wait $owner 2>/dev/null\n"
               << "exit 0\n";
        script.close();
        RunShell("xvfb-run -a -s '-screen 0 1024x768x24' sh " + ShellQuoted(File("run.sh").string()) + " >" +
                 ShellQuoted(File("log.txt").string()) + " 2>&1");
        ASSERT_TRUE(fs::exists(File("ready"))) << "the program did not copy: " << Log();
    }

    TemporaryConfigHome config;  // the copy and the export use the same built-in schemes
    TemporaryFolder folder;
};

TEST_F(ClipboardXclipTest, AnotherProcessReadsTheImageAndTheMetafileOfOurCopy)
{
    const fs::path expected = File("expected.png");
    ASSERT_EQ(RunShell(ShellQuoted(VANTREL_EXECUTABLE) + " --export " + ShellQuoted(expected.string()) + " --size 640x480 " +
                       ShellQuoted(kExample)),
              0);
    CopyAndPaste({{"TARGETS", "targets.txt"},
                  {"image/png", "pasted.png"},
                  {kOfficeWmf, "pasted.wmf"},
                  {"image/x-wmf", "plain.wmf"},
                  {"image/svg+xml", "pasted.svg"}});

    const std::string targets = ReadWholeFile(File("targets.txt"));
    for (const std::string& name : {std::string("image/png"), kOfficeWmf, std::string("image/x-wmf"),
                                    std::string("image/svg+xml")})
        EXPECT_NE(targets.find(name), std::string::npos) << name << " not in:\n" << targets;

    QImage pasted(QString::fromStdString(File("pasted.png").string()), "PNG");
    QImage exported(QString::fromStdString(expected.string()), "PNG");
    ASSERT_FALSE(pasted.isNull()) << Log();
    EXPECT_EQ(pasted.size(), QSize(640, 480));
    EXPECT_EQ(pasted.convertToFormat(QImage::Format_RGB32), exported.convertToFormat(QImage::Format_RGB32))
        << "the pasted bitmap is not the chart of the window's client area";

    const std::string wmf = ReadWholeFile(File("pasted.wmf"));
    ASSERT_GT(wmf.size(), 22u);
    EXPECT_EQ(wmf.substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4)) << "no placeable header";
    EXPECT_EQ(ReadWholeFile(File("plain.wmf")), wmf);
    EXPECT_NE(ReadWholeFile(File("pasted.svg")).find("<svg"), std::string::npos);
    const std::vector<PastedPicture> asExported = {{"image/png", "png", File("pasted.png")},
                                                   {"image/svg+xml", "svg", File("pasted.svg")},
                                                   {"image/x-wmf", "wmf", File("plain.wmf")},
                                                   {kOfficeWmf, "wmf", File("pasted.wmf")}};
    ExpectPastedAsExported(asExported, folder.path(), kExample, 640, 480);

    // The metafile as pasted, read by a program that is not ours.
    if (!ProgramInstalled("wmf2svg")) GTEST_SKIP() << "wmf2svg is not installed (Debian package libwmf-bin)";
    const Wmf2SvgRun converted = RunWmf2Svg(File("pasted.wmf"), folder.path());
    EXPECT_EQ(converted.status, 0) << converted.errors;
    EXPECT_NE(converted.svg.find("<svg"), std::string::npos) << converted.errors;
    EXPECT_NE(converted.svg.find("rect"), std::string::npos) << converted.svg.substr(0, 400);
}

// With both clipboard boxes of the system options off, the copy still empties
// the clipboard: what another program had put there is gone, and nothing of
// ours takes its place.
TEST_F(ClipboardXclipTest, WithBothFormatsOffTheCopyLeavesTheClipboardEmpty)
{
    config.WriteSettings(std::string("[") + kOptionsSection + "]\n" + kCopyMetafileKey + "=0\n" + kCopyBitmapKey + "=0\n");
    const fs::path seed = File("seed.png");
    QImage seedImage(8, 8, QImage::Format_RGB32);
    seedImage.fill(Qt::red);
    ASSERT_TRUE(seedImage.save(QString::fromStdString(seed.string()), "PNG"));

    CopyAndPaste({{"TARGETS", "targets.txt"}, {"image/png", "pasted.png"}}, seed.string());

    const std::string targets = ReadWholeFile(File("targets.txt"));
    for (const std::string& name : {std::string("image/png"), kOfficeWmf, std::string("image/x-wmf"),
                                    std::string("image/svg+xml")})
        EXPECT_EQ(targets.find(name), std::string::npos) << name << " in:\n" << targets;
    EXPECT_EQ(ReadWholeFile(File("pasted.png")), "") << "the clipboard still holds a picture";
}

}  // namespace
