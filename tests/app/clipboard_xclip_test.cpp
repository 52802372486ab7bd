// Another program reads our clipboard: the window program copies on a real
// X server (Xvfb) and xclip lists and reads what it offers. Skipped where
// xvfb-run or xclip is missing.

#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <QImage>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

int RunShell(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

bool Installed(const std::string& program) { return RunShell("command -v " + program + " >/dev/null 2>&1") == 0; }

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ClipboardXclipTest, AnotherProcessReadsTheImageAndTheMetafileOfOurCopy)
{
    if (!Installed("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    if (!Installed("xclip")) GTEST_SKIP() << "xclip is not installed";
    TemporaryConfigHome config;  // the copy and the export use the same built-in schemes
    TemporaryFolder folder;
    const std::string example = VANTREL_EXAMPLES "/sales.dat";
    const fs::path expected = folder.path() / "expected.png";
    ASSERT_EQ(RunShell(Quoted(VANTREL_EXECUTABLE) + " --export " + Quoted(expected.string()) + " --size 640x480 " +
                       Quoted(example)),
              0);

    const fs::path ready = folder.path() / "ready";
    const std::string officeWmf = "application/x-openoffice-wmf;windows_formatname=\"Image WMF\"";
    auto read = [&](const std::string& target, const std::string& file) {
        return "timeout 20 xclip -selection clipboard -t '" + target + "' -o > " +
               Quoted((folder.path() / file).string()) + "\n";
    };
    const fs::path script = folder.path() / "run.sh";
    std::ofstream(script) << "unset QT_QPA_PLATFORM WAYLAND_DISPLAY\n"
                          << Quoted(CLIPBOARD_OWNER) << " " << Quoted(example) << " " << Quoted(ready.string())
                          << " &\n"
                          << "owner=$!\n"
                          << "for i in $(seq 300); do [ -e " << Quoted(ready.string()) << " ] && break; sleep 0.1; done\n"
                          << read("TARGETS", "targets.txt") << read("image/png", "pasted.png")
                          << read(officeWmf, "pasted.wmf") << read("image/x-wmf", "plain.wmf")
                          << read("image/svg+xml", "pasted.svg")
                          << "kill $owner 2>/dev/null; wait $owner 2>/dev/null\n"
                          << "exit 0\n";
    RunShell("xvfb-run -a -s '-screen 0 1024x768x24' sh " + Quoted(script.string()) + " >" +
             Quoted((folder.path() / "log.txt").string()) + " 2>&1");
    ASSERT_TRUE(fs::exists(ready)) << "the program did not copy: " << ReadFile(folder.path() / "log.txt");

    const std::string targets = ReadFile(folder.path() / "targets.txt");
    for (const std::string& name : {std::string("image/png"), officeWmf, std::string("image/x-wmf"),
                                    std::string("image/svg+xml")})
        EXPECT_NE(targets.find(name), std::string::npos) << name << " not in:\n" << targets;

    QImage pasted(QString::fromStdString((folder.path() / "pasted.png").string()), "PNG");
    QImage exported(QString::fromStdString(expected.string()), "PNG");
    ASSERT_FALSE(pasted.isNull()) << ReadFile(folder.path() / "log.txt");
    EXPECT_EQ(pasted.size(), QSize(640, 480));
    EXPECT_EQ(pasted.convertToFormat(QImage::Format_RGB32), exported.convertToFormat(QImage::Format_RGB32))
        << "the pasted bitmap is not the chart of the window's client area";

    const std::string wmf = ReadFile(folder.path() / "pasted.wmf");
    ASSERT_GT(wmf.size(), 22u);
    EXPECT_EQ(wmf.substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4)) << "no placeable header";
    EXPECT_EQ(ReadFile(folder.path() / "plain.wmf"), wmf);
    EXPECT_NE(ReadFile(folder.path() / "pasted.svg").find("<svg"), std::string::npos);
}

}  // namespace
