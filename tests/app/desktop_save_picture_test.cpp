// File > Save Picture As driven from the keyboard of a real session (Xvfb,
// openbox, xdotool): the file written is byte for byte what
// `vantrel --export` writes for the window's client size (640 x 480), in
// each format, chosen by the typed extension or from the format list; a
// file that exists is replaced only when the user agrees; a picture that
// cannot be written is reported and the dialog stays; the folder saved to
// last is offered again.

#include "tests/app/desktop_session_fixture.h"

#include <filesystem>
#include <fstream>

#include <string>

namespace {

namespace fs = std::filesystem;

// Qt's PDF writer stamps each file with the second it was made: that
// stamp is the one part of two PDF pictures of the same chart that may
// differ.
std::string WithoutCreationDate(std::string pdf)
{
    const std::string key = "/CreationDate (";
    if (const size_t at = pdf.find(key); at != std::string::npos) {
        const size_t end = pdf.find(')', at);
        if (end != std::string::npos) pdf.replace(at + key.size(), end - at - key.size(), end - at - key.size(), '0');
    }
    return pdf;
}

class SavePicture : public DesktopSession {
protected:
    // The picture --export writes for the example at the client size.
    std::string Exported(const std::string& name, const std::string& options = "")
    {
        ExpectChart(options + " ", "640x480", name);
        return ReadWholeFile(File(name));
    }

    // Opens the dialog from the main window with Alt+F, A.
    static constexpr char kOpenDialog[] = "start_program sales.dat\nkeys alt+f a\nwait_dialog 'Save Picture As'\n";
    static constexpr char kDialogGone[] = "wait_gone 'Save Picture As'\n";
};

struct SaveCase {
    const char* name;
    const char* keys;     // pressed in the dialog, which then closes
    const char* written;  // the file it writes
    const char* format;   // --format of the export it equals
};

void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

// The edit box has the focus and the suggested name selected: typing
// replaces it. The format list is the last tab stop, one Shift+Tab away.
const SaveCase kSaveCases[] = {
    {"Png", "type_text picture.png; keys Return", "picture.png", "png"},
    {"Wmf", "type_text picture.wmf; keys Return", "picture.wmf", "wmf"},
    {"Svg", "type_text picture.SVG; keys Return", "picture.SVG", "svg"},
    {"Pdf", "type_text picture.pdf; keys Return", "picture.pdf", "pdf"},
    {"SuggestedNameIsTheDataFilesWithTheFormatsExtension", "keys Return", "sales.png", "png"},
    {"ANameWithoutAPictureExtensionGetsTheChosenFormats", "type_text run.1; keys Return", "run.1.png", "png"},
    // Down twice: WMF, then SVG; the suggested name follows the format.
    {"FormatChosenFromTheList", "keys shift+Tab Down Down Return", "sales.svg", "svg"},
    {"IntoASubfolderTyped", "type_text sub/; keys Return; type_text inner.wmf; keys Return", "sub/inner.wmf", "wmf"},
};

class SaveFormats : public SavePicture, public testing::WithParamInterface<SaveCase> {};

TEST_P(SaveFormats, TheFileIsTheExportOfTheClientArea)
{
    const SaveCase& c = GetParam();
    fs::create_directory(File("sub"));
    const std::string expected = Exported(std::string("expected.") + c.format, std::string("--format ") + c.format);
    ASSERT_FALSE(expected.empty());
    ASSERT_TRUE(Run(std::string(kOpenDialog) + c.keys + "\n" + kDialogGone + "test -s " + c.written + "\n")) << Log();
    EXPECT_TRUE(WithoutCreationDate(ReadWholeFile(File(c.written))) == WithoutCreationDate(expected))
        << c.written << " differs from the export";
}

INSTANTIATE_TEST_SUITE_P(Keys, SaveFormats, testing::ValuesIn(kSaveCases),
                         [](const testing::TestParamInfo<SaveCase>& param) { return std::string(param.param.name); });

TEST_F(SavePicture, AnExistingFileIsReplacedOnlyWhenTheUserAgrees)
{
    const std::string expected = Exported("expected.png");
    std::ofstream(File("old.png")) << "keep me";
    ASSERT_TRUE(Run(std::string(kOpenDialog) + R"sh(
save_as=$dialog
type_text old.png; keys Return
wait_dialog 'Replace Picture'
keys alt+n
wait_gone 'Replace Picture'
wait_active "$save_as"
[ "$(cat old.png)" = "keep me" ]
keys Return
wait_dialog 'Replace Picture'
keys alt+y
)sh" + kDialogGone)) << Log();
    EXPECT_TRUE(ReadWholeFile(File("old.png")) == expected);
}

TEST_F(SavePicture, AFailureIsShownWithItsReasonAndTheDialogStays)
{
    const std::string expected = Exported("expected.png");
    ASSERT_TRUE(Run(std::string(kOpenDialog) + R"sh(
type_text nowhere/x.png; keys Return
save_as=$dialog
wait_dialog Error
keys Return
wait_gone Error
wait_active "$save_as"
keys ctrl+a; type_text here.png; keys Return
)sh" + kDialogGone)) << Log();
    EXPECT_TRUE(ReadWholeFile(File("here.png")) == expected);
    EXPECT_FALSE(fs::exists(File("nowhere")));
}

TEST_F(SavePicture, TheFolderAndFormatSavedToLastAreOfferedAgain)
{
    fs::create_directory(File("pictures"));
    const std::string expected = Exported("expected.svg", "--format svg");
    ASSERT_TRUE(Run(std::string(kOpenDialog) + R"sh(
type_text pictures/first.svg; keys Return
wait_gone 'Save Picture As'
keys alt+f a
wait_dialog 'Save Picture As'
keys Return
wait_gone 'Save Picture As'
test -s pictures/sales.svg
)sh")) << Log();
    EXPECT_TRUE(ReadWholeFile(File("pictures/sales.svg")) == expected);
    EXPECT_FALSE(fs::exists(File("sales.svg")));
}

}  // namespace
