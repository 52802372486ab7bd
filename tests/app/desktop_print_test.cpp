// Printing and the options that are kept, reached as a user reaches them:
// the File menu and its keys, under Xvfb with openbox, driven by xdotool.
// The printer is the PDF driver; what the window prints is compared with
// what `vantrel --print` prints for the same settings, page by page as
// poppler renders them.

#include "tests/app/desktop_session_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class DesktopPrinting : public DesktopSession {
protected:
    void SetUp() override
    {
        DesktopSession::SetUp();
        if (IsSkipped()) return;
        for (const char* tool : {"pdftoppm"})
            if (!ProgramInstalled(tool)) GTEST_SKIP() << tool << " is not installed";
    }

    void PrintTo(const std::string& pdf) const
    {
        config_.WriteSettings("[windows]\ndevice=PDF file,PDF," + File(pdf).string() + "\n", "win.ini");
    }

    // The page as poppler draws it at 50 dots per inch, as a PPM file's bytes.
    std::string Rendered(const std::string& pdf) const
    {
        const std::string prefix = File(pdf + "-page").string();
        if (RunShell("pdftoppm -r 50 -singlefile " + ShellQuoted(File(pdf).string()) + " " + ShellQuoted(prefix)) != 0)
            return {};
        return ReadWholeFile(prefix + ".ppm");
    }

    // `vantrel --print` of the example with the default options, into
    // expected.pdf.
    void PrintWithTheCommand()
    {
        PrintTo("expected.pdf");
        ASSERT_EQ(RunShell(ShellQuoted(kProgram) + " --print " + ShellQuoted(File("sales.dat").string()) +
                           " 2>/dev/null"),
                  0);
        ASSERT_TRUE(fs::exists(File("expected.pdf")));
    }
};

// The scenario's wait for the end of the job: the abort dialog (captioned
// as the main window) has gone and the PDF is in place.
constexpr char kJobDone[] = R"sh(
poll 60 test -s "$1"
poll 30 sh -c '[ "$(xdotool search --onlyvisible --name "^Vantrel!\$" | wc -l)" = 1 ]'
)sh";

std::string WaitForPdf(const std::string& pdf)
{
    return "set -- " + pdf + "\n" + kJobDone;
}

// Print from the File menu (Alt+F, P): its dialog, then the job. A scale
// typed before Esc is not kept: the page printed next has the default scale
// and equals the print command's.
TEST_F(DesktopPrinting, PrintFromTheFileMenuEqualsThePrintCommandAndEscKeepsNothing)
{
    PrintWithTheCommand();
    PrintTo("window.pdf");
    ASSERT_TRUE(Run(R"sh(
start_program sales.dat
keys alt+f p
wait_dialog 'Print'
# The scale box is the first tab stop, its text selected.
type_text 50
keys Escape
wait_gone 'Print'
keys alt+f p
wait_dialog 'Print'
keys Return
)sh" + WaitForPdf("window.pdf"))) << Log();
    const std::string expected = Rendered("expected.pdf");
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(Rendered("window.pdf") == expected) << "the window's page differs from the print command's";
}

// Printer Setup by keyboard (Alt+F, R) chooses the PDF file; Ctrl+Shift+P
// then prints there.
TEST_F(DesktopPrinting, PrinterSetupByKeyboardChoosesTheFileThatCtrlShiftPPrintsTo)
{
    PrintWithTheCommand();
    PrintTo("first.pdf");
    ASSERT_TRUE(Run(R"sh(
start_program sales.dat
keys alt+f r
wait_dialog 'Print to PDF File'
keys ctrl+a
type_text "$PWD/chosen.pdf"
keys Return
wait_gone 'Print to PDF File'
grep -q "^device=PDF file,PDF,$PWD/chosen.pdf\$" "$XDG_CONFIG_HOME/vantrel/win.ini"
wait_active "$main"
keys ctrl+shift+p
wait_dialog 'Print'
keys Return
)sh" + WaitForPdf("chosen.pdf"))) << Log();
    EXPECT_FALSE(fs::exists(File("first.pdf")));
    EXPECT_TRUE(Rendered("chosen.pdf") == Rendered("expected.pdf"));
}

// Without a document there is nothing to print: the item is grayed and its
// key does nothing; Printer Setup is there all the same.
TEST_F(DesktopPrinting, WithoutADocumentPrintIsGrayedAndItsKeyDoesNothing)
{
    PrintTo("never.pdf");
    ASSERT_TRUE(Run(R"sh(
start_program
keys ctrl+shift+p
keys alt+f p
sleep 1
# No Print dialog came: the menu is still open, Esc twice leaves it.
! xdotool search --onlyvisible --name '^Print$'
keys Escape Escape
keys alt+f r
wait_dialog 'Print to PDF File'
keys Escape
wait_gone 'Print to PDF File'
)sh")) << Log();
    EXPECT_FALSE(fs::exists(File("never.pdf")));
}

// Esc in the abort dialog cancels the job as its Cancel button does: the
// "Print cancelled" box comes, no PDF is written.
TEST_F(DesktopPrinting, EscInTheAbortDialogCancelsTheJob)
{
    ASSERT_EQ(RunShell("cd " + ShellQuoted(File("").string()) +
                       " && awk 'BEGIN { for (r = 0; r < 16384; r++) { line = \"\"; for (c = 0; c < 301; c++)"
                       " line = line ((r * 7 + c * 13) % 100) \" \"; print line } }' >large.dat"),
              0);
    PrintTo("cancelled.pdf");
    ASSERT_TRUE(Run(R"sh(
start_program large.dat
keys ctrl+l
keys ctrl+shift+p
wait_dialog 'Print'
keys Return
# The abort dialog: the second window captioned "Vantrel!", with the focus.
poll 60 sh -c '[ "$(xdotool search --onlyvisible --name "^Vantrel!\$" | wc -l)" -ge 2 ]'
abort=$(xdotool search --onlyvisible --name '^Vantrel!$' | grep -vx "$main" | head -n 1)
wait_active "$abort"
keys Escape
# Only a cancelled (or failed) job shows a box: one more window, focused.
poll 60 sh -c 'active=$(xdotool getactivewindow); [ "$active" != "$0" ] && [ "$active" != "$1" ]' "$main" "$abort"
keys Return
poll 30 sh -c '[ "$(xdotool search --onlyvisible --name "^Vantrel!\$" | wc -l)" = 1 ]'
)sh")) << Log();
    EXPECT_FALSE(fs::exists(File("cancelled.pdf")));
}

// Keys pressed in the main window while the job draws the largest document
// are no Cancel: the page is the one `vantrel --print` prints, whole.
TEST_F(DesktopPrinting, KeysPressedInTheMainWindowDuringTheJobLeaveThePageWhole)
{
    WriteNumbers("large.dat", 16384, 301);
    PrintTo("expected.pdf");
    ASSERT_EQ(RunShell(ShellQuoted(kProgram) + " --print " + ShellQuoted(File("large.dat").string()) + " 2>/dev/null"),
              0);
    PrintTo("window.pdf");
    ASSERT_TRUE(Run(R"sh(
start_program large.dat
keys ctrl+shift+p
wait_dialog 'Print'
keys Return
# The abort dialog takes the focus; the keys go to the main window.
poll 60 sh -c '[ "$(xdotool search --onlyvisible --name "^Vantrel!\$" | wc -l)" -ge 2 ]'
xdotool windowactivate "$main"
wait_active "$main"
xdotool key --repeat 20 --delay 100 x
jobs_left=$(xdotool search --onlyvisible --name '^Vantrel!$' | wc -l)
echo "windows captioned Vantrel! after the keys: $jobs_left (2: the job was still running)"
)sh" + WaitForPdf("window.pdf"))) << Log();
    // Printing is deterministic: the same page is the same file, byte for
    // byte (and a reader of this size of page takes minutes).
    const std::string expected = ReadWholeFile(File("expected.pdf"));
    ASSERT_FALSE(expected.empty());
    const std::string printed = ReadWholeFile(File("window.pdf"));
    EXPECT_EQ(printed.size(), expected.size());
    EXPECT_TRUE(printed == expected) << "the page printed from the window is not the whole page";
}

}  // namespace
