// Another program reads our clipboard on Wayland: the real program runs on
// Qt's Wayland platform under a headless compositor of its own, a Ctrl+Insert
// typed on the compositor's keyboard copies the chart from its window, and
// wl-paste (wl-clipboard) reads back every format, which must be the bytes
// `vantrel --export` writes. Skipped where weston, wl-paste or the
// compositor's test seat module (built against libweston) is missing.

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

class ClipboardWaylandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!ProgramInstalled("weston")) GTEST_SKIP() << "weston is not installed";
        if (!ProgramInstalled("wl-paste")) GTEST_SKIP() << "wl-paste is not installed (Debian package wl-clipboard)";
        if (std::string(WAYLAND_TEST_SEAT).empty())
            GTEST_SKIP() << "the compositor's test seat was not built (Debian package libweston-10-dev)";
    }

    fs::path File(const std::string& name) const { return folder.path() / name; }
    std::string Log() const
    {
        return ReadWholeFile(File("log.txt")) + "\n--- vantrel:\n" + ReadWholeFile(File("vantrel.log")) +
               "\n--- weston:\n" + ReadWholeFile(File("weston.log"));
    }

    // The compositor with a socket in a runtime folder of its own, the
    // program on it, the copy keys pressed once the window has the keyboard
    // focus (it takes a moment to map; no wl-paste runs before, as its own
    // surface would take the focus the window should get), then the offered
    // types into targets.txt and one wl-paste per file.
    void CopyAndPaste(const std::vector<PastedPicture>& pastes)
    {
        const fs::path runtime = File("runtime");
        fs::create_directory(runtime);
        fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
        const std::string westonLog = ShellQuoted(File("weston.log").string());
        std::ofstream script(File("run.sh"));
        script << "unset DISPLAY\n"
               << "export XDG_RUNTIME_DIR=" << ShellQuoted(runtime.string()) << " WAYLAND_DISPLAY=vantrel-test\n"
               << "weston --backend=headless-backend.so --socket=vantrel-test --no-config --idle-time=0"
               << " --modules=" << ShellQuoted(WAYLAND_TEST_SEAT) << " --log=" << westonLog
               << " &\n"
               << "compositor=$!\n"
               << "for i in $(seq 100); do [ -S \"$XDG_RUNTIME_DIR/vantrel-test\" ] && break; sleep 0.1; done\n"
               << "QT_QPA_PLATFORM=wayland " << ShellQuoted(VANTREL_EXECUTABLE) << " " << ShellQuoted(kExample)
               << " >" << ShellQuoted(File("vantrel.log").string()) << " 2>&1 &\n"
               << "program=$!\n"
               << "for i in $(seq 100); do\n"
               << "  kill -USR1 $compositor\n"
               << "  sleep 0.2\n"
               << "  grep -q 'copy keys pressed' " << westonLog << " && break\n"
               << "done\n"
               << "for i in $(seq 50); do\n"
               << "  timeout 5 wl-paste --list-types 2>/dev/null | grep -qx image/png && break\n"
               << "  sleep 0.1\n"
               << "done\n"
               << "timeout 5 wl-paste --list-types > " << ShellQuoted(File("targets.txt").string()) << "\n";
        for (const PastedPicture& paste : pastes)
            script << "timeout 20 wl-paste --no-newline --type " << ShellQuoted(paste.target) << " > "
                   << ShellQuoted(paste.file.string()) << "\n";
        script << "kill $program 2>/dev/null; wait $program 2>/dev/null\n"
               << "kill $compositor 2>/dev/null; wait $compositor 2>/dev/null\n"
               << "exit 0\n";
        script.close();
        RunShell("sh " + ShellQuoted(File("run.sh").string()) + " >" + ShellQuoted(File("log.txt").string()) + " 2>&1");
    }

    TemporaryConfigHome config;  // the copy and the export use the same built-in schemes
    TemporaryFolder folder;
};

TEST_F(ClipboardWaylandTest, EveryFormatReadsBackAsTheExportOfTheSameChart)
{
    const std::vector<PastedPicture> pastes = {{"image/png", "png", File("pasted.png")},
                                               {"image/svg+xml", "svg", File("pasted.svg")},
                                               {"image/x-wmf", "wmf", File("pasted.wmf")},
                                               {kOfficeWmf, "wmf", File("office.wmf")}};
    CopyAndPaste(pastes);

    // Only the formats we make: any other image type would be Qt's own
    // conversion of a bitmap.
    const std::string targets = ReadWholeFile(File("targets.txt"));
    for (const PastedPicture& paste : pastes)
        EXPECT_NE(targets.find(paste.target), std::string::npos) << paste.target << " not in:\n" << targets << Log();
    EXPECT_EQ(targets.find("image/bmp"), std::string::npos) << targets;

    // The copy is of the window's client area, whatever size the compositor
    // gave the window: the export is made at the size the PNG has.
    const QImage pasted(QString::fromStdString(File("pasted.png").string()), "PNG");
    ASSERT_FALSE(pasted.isNull()) << "no PNG was pasted:\n" << Log();
    ExpectPastedAsExported(pastes, folder.path(), kExample, pasted.width(), pasted.height());
}

}  // namespace
