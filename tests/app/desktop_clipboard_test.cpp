// Copy to Clipboard in a real session (Xvfb, openbox, xdotool), read by
// another program (xclip) as a paste would read it. The largest document
// takes seconds to copy: a key pressed 0.3 s into the copy stops it, and the
// clipboard still holds what another program had put there. A copy made
// without a key is, byte for byte in every format the clipboard offers,
// what `vantrel --export` writes of the same chart at the window's size.

#include "tests/app/desktop_session_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The seed another program put on the clipboard (xclip serves it), the
// program started on a file, its chart shown, the pointer over it, and
// tests of the cursor the server shows (the arrow is in arrow.txt).
constexpr char kCopyStart[] = R"sh(
"$VANTREL" --export seed.png --size 32x24 sales.dat
xclip -selection clipboard -t image/png -i seed.png
start_program "$1"
"$GRABBER" expected.png shot.png 120
xdotool mousemove --window "$main" 300 300
sleep 0.3
"$CURSOR_PROBE" >arrow.txt
cursor_is() { "$CURSOR_PROBE" >now.txt && cmp -s now.txt "$1"; }
cursor_is_not() { "$CURSOR_PROBE" >now.txt && ! cmp -s now.txt "$1"; }
)sh";

class DesktopClipboard : public DesktopSession {
protected:
    void SetUp() override
    {
        DesktopSession::SetUp();
        if (IsSkipped()) return;
        if (!ProgramInstalled("xclip")) GTEST_SKIP() << "xclip is not installed";
    }

    // `vantrel --export` of a data file of the folder at the window's size.
    void Export(const std::string& dataFile, const std::string& format, const std::string& into)
    {
        ASSERT_EQ(RunShell(ShellQuoted(kProgram) + " --export - --format " + format + " --size 640x480 " +
                           ShellQuoted(File(dataFile).string()) + " >" + ShellQuoted(File(into).string())),
                  0);
    }

    static std::string Starting(const std::string& dataFile) { return "set -- " + dataFile + "\n" + kCopyStart; }
};

TEST_F(DesktopClipboard, AKeyPressedIntoTheCopyOfTheLargestDocumentKeepsWhatTheClipboardHeld)
{
    WriteNumbers("large.dat", 16384, 301);
    Export("large.dat", "png", "expected.png");
    ASSERT_TRUE(Run(Starting("large.dat") + R"sh(
keys ctrl+Insert
# The copy has begun (the wait cursor shows); 0.3 s into it, a key.
poll 30 cursor_is_not arrow.txt
sleep 0.3
keys space
# The copy is over when the arrow is back.
poll 120 cursor_is arrow.txt
xclip -o -selection clipboard -t TARGETS >targets.txt
xclip -o -selection clipboard -t image/png >pasted.png
)sh")) << Log();
    EXPECT_TRUE(ReadWholeFile(File("pasted.png")) == ReadWholeFile(File("seed.png")))
        << "the clipboard no longer holds what it held before the stopped copy";
    EXPECT_EQ(ReadWholeFile(File("targets.txt")).find("image/x-wmf"), std::string::npos)
        << ReadWholeFile(File("targets.txt"));
}

TEST_F(DesktopClipboard, ACopyWithoutAKeyIsTheExportInEveryFormatOffered)
{
    WriteNumbers("many.dat", 2000, 60);
    Export("many.dat", "png", "expected.png");
    Export("many.dat", "wmf", "expected.wmf");
    Export("many.dat", "svg", "expected.svg");
    ASSERT_TRUE(Run(Starting("many.dat") + R"sh(
keys ctrl+Insert
poll 120 sh -c 'xclip -o -selection clipboard -t TARGETS | grep -qx image/x-wmf'
poll 120 cursor_is arrow.txt
xclip -o -selection clipboard -t TARGETS >targets.txt
xclip -o -selection clipboard -t image/png >pasted.png
xclip -o -selection clipboard -t image/x-wmf >pasted.wmf
xclip -o -selection clipboard -t 'application/x-openoffice-wmf;windows_formatname="Image WMF"' >office.wmf
xclip -o -selection clipboard -t image/svg+xml >pasted.svg
)sh")) << Log();
    const std::string targets = ReadWholeFile(File("targets.txt"));
    const struct {
        const char* target;
        const char* pasted;
        const char* exported;
    } formats[] = {{"image/png", "pasted.png", "expected.png"},
                   {"image/x-wmf", "pasted.wmf", "expected.wmf"},
                   {"application/x-openoffice-wmf", "office.wmf", "expected.wmf"},
                   {"image/svg+xml", "pasted.svg", "expected.svg"}};
    for (const auto& format : formats) {
        SCOPED_TRACE(format.target);
        EXPECT_NE(targets.find(format.target), std::string::npos) << targets;
        const std::string pasted = ReadWholeFile(File(format.pasted));
        const std::string exported = ReadWholeFile(File(format.exported));
        ASSERT_FALSE(exported.empty());
        EXPECT_EQ(pasted.size(), exported.size());
        EXPECT_TRUE(pasted == exported) << "the pasted picture is not the export";
    }
}

}  // namespace
