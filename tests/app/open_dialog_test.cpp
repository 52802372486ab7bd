// The Open Data command's dialog, driven as a user drives it: the listing of
// the current directory, walking into subdirectories and up again, typed
// patterns with and without a directory, typed names and the file they load,
// the texts it refuses, Cancel and Close.

#include "document/document.h"
#include "data/open_dialog.h"
#include "platform/user/dialog.h"
#include "platform/user/dialog_controls.h"
#include "platform/user/window_records.h"
#include "resources/dialog_ids.h"
#include "tests/app/window_program_fixture.h"
#include "tests/options/dialog_test_support.h"

#include <QLabel>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace fo = fileopen_id;
using Texts = std::vector<std::string>;

// The command behind the menu's Open Data item; OpenData below sends it, so the tests enter the
// dialog through the program's own command handling.
constexpr uint16_t kOpenDataCommand = 101;

// What a user does to a dialog and sees of it.
struct User : DialogTest {
    using DialogTest::Click;
    using DialogTest::CloseBox;
    using DialogTest::DoubleClickRow;
    using DialogTest::Open;
    using DialogTest::Pump;
    using DialogTest::Rows;
    using DialogTest::Text;
    using DialogTest::Type;
    using DialogTest::ClickRow;
};

// Finds rows by their text, so the tests do not depend on where the sorting puts an entry. A
// missing entry fails the test but still returns row 0, which lets the script go on to the end and
// close its dialog.
int RowOf(HWND dialog, const std::string& entry)
{
    const Texts rows = User::Rows(dialog, fo::FileList);
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == entry) return static_cast<int>(i);
    ADD_FAILURE() << "no row " << entry;
    return 0;
}

void ClickEntry(HWND dialog, const std::string& entry) { User::ClickRow(dialog, fo::FileList, RowOf(dialog, entry)); }
void DoubleClickEntry(HWND dialog, const std::string& entry)
{
    User::DoubleClickRow(dialog, fo::FileList, RowOf(dialog, entry));
}
// Open either ends the dialog or leaves it up, depending on the text, so a script has to know or
// ask User::Open before it touches the dialog again.
void TypeAndOpen(HWND dialog, const std::string& text)
{
    User::Type(dialog, fo::FileName, text);
    User::Click(dialog, fo::Open);
}

// The Scope menu expected for a document with this many columns, up to the eight that are listed;
// 0 gives just the two fixed entries of an empty document.
Texts ScopeTexts(int columnItems)
{
    Texts texts{"All columns \b^A", "-"};
    for (int i = 1; i <= columnItems; ++i) texts.push_back("Column #" + std::to_string(i));
    return texts;
}

// Compares the directories themselves and not their spelling, so a symbolic link in the temporary
// folder's path does no harm. A path that does not exist sets the error and counts as different,
// without an exception.
bool SameDirectory(const fs::path& a, const fs::path& b)
{
    std::error_code error;
    return fs::equivalent(a, b, error);
}

// A directory as the dialog's directory line shows it.
std::string ListedAs(const fs::path& directory) { return fs::canonical(directory).string(); }

// The program started in a folder of its own (the dialog moves the current
// directory, which goes back to where it was after each test), with the
// dialog's buffers as at program start.
class OpenDialogTest : public WindowProgramTest {
protected:
    void SetUp() override
    {
        WindowProgramTest::SetUp();
        startDirectory_ = fs::current_path();
        // fileName and dirPrefix are the program's globals and keep what an earlier test in the
        // same process left there; a leftover dirPrefix could send the dialog to another
        // directory.
        fileName.fill('\0');
        dirPrefix.fill('\0');
        fs::current_path(files_.path());
    }
    void TearDown() override
    {
        // The hook goes first, so that no later dialog can run a script whose test is over. The
        // directory is restored with the overload that does not throw, since an exception here
        // would skip the base class's clean-up.
        SetModalDialogHook({});
        std::error_code ignored;
        fs::current_path(startDirectory_, ignored);
        WindowProgramTest::TearDown();
    }

    // Chooses Open Data with script run on the dialog when it opens; a
    // script that leaves the dialog open fails the test.
    void OpenData(const std::function<void(HWND)>& script)
    {
        // Without this flag a dialog that never opened would pass unnoticed, because none of the
        // checks inside the script would have run.
        bool opened = false;
        // The hook holds references to opened and script, which is sound because the dialog is
        // modal: Command returns after it has ended, and the hook is removed before this function
        // returns.
        SetModalDialogHook([&](HWND dialog) {
            opened = true;
            // Handles the events still waiting from the opening, so the script meets a dialog that
            // has settled.
            User::Pump();
            script(dialog);
            // Reached also when an ASSERT in the script fails, since that leaves the script only
            // and not the test. Without EndDialog the modal dialog would wait forever for a user.
            if (User::Open(dialog)) {
                ADD_FAILURE() << "the script left the dialog open";
                EndDialog(dialog, 0);
            }
        });
        Command(kOpenDataCommand);
        SetModalDialogHook({});
        EXPECT_TRUE(opened) << "no dialog";
    }

    // The empty name is treated apart because path / "" would add a trailing slash.
    fs::path Folder(const std::string& name = "") const { return name.empty() ? files_.path() : files_.path() / name; }
    // Makes the missing parents too, and a folder that already exists is no error.
    void MakeFolder(const std::string& name) const { fs::create_directories(Folder(name)); }

    fs::path startDirectory_;
};

// Four rules meet in one listing: *.DAT matches in either case, a name with a leading dot is left
// out though it matches, files are sorted without regard to case (by bytes "Other.DAT" would come
// before "data.dat"), and the directories follow in brackets.
TEST_F(OpenDialogTest, ListsTheDataFilesOfTheCurrentDirectoryWithoutRegardToCase)
{
    WriteDataFile("data.dat", 1);
    WriteDataFile("Other.DAT", 1);
    WriteDataFile("notes.txt", 1);
    WriteDataFile(".hidden.dat", 1);
    MakeFolder("sub");
    Start();
    OpenData([&](HWND dialog) {
        EXPECT_EQ(User::Text(dialog, fo::FileName), "*.DAT");
        EXPECT_EQ(User::Rows(dialog, fo::FileList), (Texts{"data.dat", "Other.DAT", "[..]", "[sub]"}));
        EXPECT_EQ(User::Text(dialog, fo::Directory), ListedAs(Folder()));
        User::Click(dialog, fo::Cancel);
    });
}

TEST_F(OpenDialogTest, AClickedEntryShowsInTheEditAndADoubleClickedFileLoads)
{
    WriteDataFile("three.dat", 3);
    MakeFolder("sub");
    Start();
    OpenData([&](HWND dialog) {
        ClickEntry(dialog, "[sub]");
        EXPECT_EQ(User::Text(dialog, fo::FileName), "sub/*.DAT") << "a directory shows with the pattern";
        ClickEntry(dialog, "three.dat");
        EXPECT_EQ(User::Text(dialog, fo::FileName), "three.dat");
        // The double click ends the dialog, so the script must not use it after this line.
        DoubleClickEntry(dialog, "three.dat");
    });
    EXPECT_STREQ(fileName.data(), "three.dat");
    EXPECT_EQ(layout.columnCount, 3);
    EXPECT_EQ(ItemTexts(1), ScopeTexts(3));
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(OpenDialogTest, DoubleClicksWalkIntoASubdirectoryAndUpAgain)
{
    WriteDataFile("top.dat", 1);
    WriteDataFile("sub/inner.dat", 2);
    WriteDataFile("sub/inner.txt", 2);
    MakeFolder("sub/deeper");
    Start();
    OpenData([&](HWND dialog) {
        DoubleClickEntry(dialog, "[sub]");
        EXPECT_TRUE(User::Open(dialog));
        EXPECT_TRUE(SameDirectory(fs::current_path(), Folder("sub")));
        EXPECT_EQ(User::Text(dialog, fo::Directory), ListedAs(Folder("sub")));
        EXPECT_EQ(User::Rows(dialog, fo::FileList), (Texts{"inner.dat", "[..]", "[deeper]"}));
        EXPECT_EQ(User::Text(dialog, fo::FileName), "*.DAT");

        DoubleClickEntry(dialog, "[..]");
        EXPECT_TRUE(SameDirectory(fs::current_path(), Folder()));
        EXPECT_EQ(User::Rows(dialog, fo::FileList), (Texts{"top.dat", "[..]", "[sub]"}));
        // A step left in dirPrefix would be taken again by the next Open.
        EXPECT_STREQ(dirPrefix.data(), "") << "the step up is made";

        DoubleClickEntry(dialog, "[sub]");
        DoubleClickEntry(dialog, "inner.dat");
    });
    // The name is relative to the directory the dialog was showing.
    EXPECT_STREQ(fileName.data(), "inner.dat");
    EXPECT_EQ(layout.columnCount, 2);
    // The dialog leaves the program in the directory it showed last. The load relies on this, as
    // fileName holds "inner.dat" without a directory.
    EXPECT_TRUE(SameDirectory(fs::current_path(), Folder("sub")));
}

// The typed text is split at its last slash: the directory goes to dirPrefix with the slash kept,
// the rest to fileSpec, and the edit then shows the pattern alone. "ignored.txt.bak" is there
// because a pattern has to match the whole name, not just a part of it.
TEST_F(OpenDialogTest, APatternWithADirectoryListsThatDirectoryWhichStaysCurrent)
{
    WriteDataFile("data/A.TXT", 1);
    WriteDataFile("data/b.txt", 1);
    WriteDataFile("data/c.dat", 1);
    WriteDataFile("data/ignored.txt.bak", 1);
    const std::string prefix = Folder("data").string() + "/";
    Start();
    OpenData([&](HWND dialog) {
        TypeAndOpen(dialog, prefix + "*.TXT");
        EXPECT_TRUE(User::Open(dialog));
        EXPECT_STREQ(fileSpec.data(), "*.TXT");
        EXPECT_EQ(std::string(dirPrefix.data()), prefix);
        EXPECT_EQ(User::Text(dialog, fo::FileName), "*.TXT");
        EXPECT_EQ(User::Rows(dialog, fo::FileList), (Texts{"A.TXT", "b.txt", "[..]"}));
        EXPECT_TRUE(SameDirectory(fs::current_path(), Folder("data")));

        // A pattern alone changes only the pattern.
        TypeAndOpen(dialog, "*.dat");
        // The text had no directory, so the earlier prefix stays as it was and the listing is
        // still that of data.
        EXPECT_EQ(std::string(dirPrefix.data()), prefix);
        EXPECT_EQ(User::Rows(dialog, fo::FileList), (Texts{"c.dat", "[..]"}));
        User::Click(dialog, fo::Cancel);
    });
    // The next run opens where this one was looking, with the usual pattern.
    OpenData([&](HWND dialog) {
        // The directory survives Cancel while the pattern does not: the list shows c.dat again and
        // not the .TXT files.
        EXPECT_EQ(User::Text(dialog, fo::Directory), ListedAs(Folder("data")));
        EXPECT_EQ(User::Rows(dialog, fo::FileList), (Texts{"c.dat", "[..]"}));
        User::Click(dialog, fo::Cancel);
    });
    EXPECT_EQ(layout.columnCount, 0);
}

// There is a data folder inside data on purpose. If the relative prefix "data/" were applied again
// from inside, by the second pattern or by opening the dialog anew, it would lead without any
// error to data/data, and nested.dat would be listed.
TEST_F(OpenDialogTest, ARelativeDirectoryIsEnteredOnceNotAgainFromInside)
{
    WriteDataFile("data/outer.dat", 1);
    WriteDataFile("data/data/nested.dat", 1);
    Start();
    OpenData([&](HWND dialog) {
        TypeAndOpen(dialog, "data/*.DAT");
        EXPECT_TRUE(SameDirectory(fs::current_path(), Folder("data")));
        TypeAndOpen(dialog, "*.DAT");
        EXPECT_TRUE(SameDirectory(fs::current_path(), Folder("data")));
        EXPECT_EQ(User::Rows(dialog, fo::FileList), (Texts{"outer.dat", "[..]", "[data]"}));
        User::Click(dialog, fo::Cancel);
    });
    OpenData([&](HWND dialog) {
        EXPECT_EQ(User::Text(dialog, fo::Directory), ListedAs(Folder("data")));
        User::Click(dialog, fo::Cancel);
    });
}

// A long directory is shown on one line with its middle cut to "...": the
// root and the folder listed both show; its text is still the whole path.
TEST_F(OpenDialogTest, ALongDirectoryShowsOnOneLineWithItsMiddleCut)
{
    const std::string deep = "a-rather-long-folder-name/another-long-folder-name/yet-another-folder/last";
    MakeFolder(deep);
    // Set before the dialog opens, since it lists whatever directory is current then.
    fs::current_path(Folder(deep));
    Start();
    OpenData([&](HWND dialog) {
        // The two ways of reading the text differ here: GetDlgItemText gives the whole path, while
        // the QLabel behind the control holds the shortened one that is painted.
        std::array<char, 512> whole{};
        GetDlgItemText(dialog, fo::Directory, whole);
        EXPECT_EQ(std::string(whole.data()), ListedAs(Folder(deep)));
        const auto* label = qobject_cast<QLabel*>(user::FindWindowRecord(GetDlgItem(dialog, fo::Directory))->control);
        ASSERT_TRUE(label);
        const QString shown = label->text();
        // Either form of the ellipsis will do, the single character U+2026 or three dots.
        EXPECT_TRUE(shown.contains(QChar(0x2026)) || shown.contains("...")) << shown.toStdString();
        EXPECT_TRUE(shown.startsWith('/')) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith("last")) << shown.toStdString();
        // Measured in the label's own font, so the check holds whichever font the machine has.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->width());
        EXPECT_FALSE(label->wordWrap());
        User::Click(dialog, fo::Cancel);
    });
}

// The two halves of the text are judged apart: the directory is dropped because it cannot be
// entered, but the pattern is taken and applied to the directory already shown.
TEST_F(OpenDialogTest, APatternInADirectoryThatDoesNotExistListsTheCurrentOne)
{
    WriteDataFile("here.txt", 1);
    Start();
    OpenData([&](HWND dialog) {
        TypeAndOpen(dialog, "nowhere/*.txt");
        EXPECT_TRUE(User::Open(dialog));
        EXPECT_TRUE(SameDirectory(fs::current_path(), Folder()));
        EXPECT_EQ(User::Rows(dialog, fo::FileList), (Texts{"here.txt", "[..]"}));
        EXPECT_EQ(User::Text(dialog, fo::FileName), "*.txt");
        User::Click(dialog, fo::Cancel);
    });
}

// 251 + 4 = 255 bytes. The string has a name of its own because TypedName keeps bare pointers, and
// the c_str() of a temporary would dangle by the time the test runs.
const std::string kLongestName = std::string(251, 'n') + ".dat";

// A typed name, what the dialog leaves in fileName and the file that loads.
struct TypedName {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits.
    const char* label;
    std::vector<std::string> files;  // written with as many columns as their place in the list + 1
    const char* typed;
    // Also the name the error message gives when the load fails.
    const char* leftInFileName;
    int loadedColumns;  // 0: the load fails
};

class TypedNameCase : public OpenDialogTest, public testing::WithParamInterface<TypedName> {};

TEST_P(TypedNameCase, OpenEndsTheDialogAndLoadsTheFileItNames)
{
    const TypedName& name = GetParam();
    for (size_t i = 0; i < name.files.size(); ++i) WriteDataFile(name.files[i], static_cast<int>(i + 1));
    // Five columns are more than any file of the table gets, so a document left over from before
    // cannot pass for a loaded one.
    Start({WriteDataFile("before.dat", 5)});
    boxes_.clear();
    OpenData([&](HWND dialog) { TypeAndOpen(dialog, name.typed); });
    EXPECT_STREQ(fileName.data(), name.leftInFileName);
    EXPECT_EQ(layout.columnCount, name.loadedColumns);
    EXPECT_EQ(ItemTexts(1), ScopeTexts(name.loadedColumns));
    if (name.loadedColumns > 0) {
        EXPECT_TRUE(boxes_.empty());
        return;
    }
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, std::string("Cannot open ") + name.leftInFileName + ":\nNo such file or directory.");
    EXPECT_EQ(boxes_[0].caption, "Vantrel!");
    EXPECT_EQ(boxes_[0].type, MB_ICONINFORMATION);
}

// A name without a dot in its last part gets ".DAT": "SALES" becomes "SALES.DAT", which finds
// sales.dat, while "MY.DIR/NAME" stays as typed because a dot in the directory does not count as
// none in the name. Where two files fit only without regard to case, neither is chosen. The column
// counts pick out the file: 2 for "a?.dat" means that the second file was opened by its exact name
// and the text was not taken for a pattern.
INSTANTIATE_TEST_SUITE_P(
    Names, TypedNameCase,
    testing::Values(TypedName{"NoExtensionGetsDatAndFindsTheLowerCaseFile", {"sales.dat"}, "SALES", "SALES.DAT", 1},
                    TypedName{"AnExtensionStaysAsTyped", {"sales.dat", "sales.txt"}, "SALES.TXT", "SALES.TXT", 2},
                    TypedName{"ExactNameLoads", {"Mixed.Dat"}, "Mixed.Dat", "Mixed.Dat", 1},
                    TypedName{"ADotInTheDirectoryMeansNoDat",
                              {"MY.DIR/NAME.DAT", "MY.DIR/NAME"},
                              "MY.DIR/NAME",
                              "MY.DIR/NAME",
                              2},
                    TypedName{"TwoFilesDifferingOnlyInCaseLoadNeither",
                              {"sales.dat", "Sales.Dat"},
                              "SALES",
                              "SALES.DAT",
                              0},
                    TypedName{"AMissingFileIsReportedByTheLoad", {}, "missing", "missing.DAT", 0},
                    TypedName{"ANameWithWildcardsThatIsAFileLoadsIt", {"*.dat", "a?.dat"}, "a?.dat", "a?.dat", 2},
                    // As long as a name may be (NAME_MAX): nothing is cut.
                    TypedName{"AFileNameOf255BytesLoads", {std::string(251, 'n') + ".dat"},
                              kLongestName.c_str(), kLongestName.c_str(), 1},
                    // No entry "[evil]" is listed: the brackets are part of a name.
                    TypedName{"BracketsAroundAnUnlistedNameAreAName", {"evil.dat", "evil"}, "[evil]", "[evil].DAT", 0}),
    [](const testing::TestParamInfo<TypedName>& tested) { return std::string(tested.param.label); });

// PATH_MAX + 4 characters. Like kLongestName it needs a name of its own, as the table below keeps
// only a pointer to the characters.
const std::string kTooLongForAPath = std::string(PATH_MAX, 'p') + ".dat";

// Texts Open refuses: a message, and the dialog stays open as it was.
struct RefusedText {
    const char* label;
    const char* typed;
    const char* message;
};

class RefusedTextCase : public OpenDialogTest, public testing::WithParamInterface<RefusedText> {};

TEST_P(RefusedTextCase, ShowsItsMessageAndKeepsTheDialogAsItWas)
{
    const RefusedText& refused = GetParam();
    WriteDataFile("data.dat", 1);
    MakeFolder("sub");
    Start();
    OpenData([&](HWND dialog) {
        // Taken before the text is typed, to show afterwards that the refusal did not fill the
        // list anew.
        const Texts rows = User::Rows(dialog, fo::FileList);
        TypeAndOpen(dialog, refused.typed);
        // Stops the script here if no box came, since boxes_[0] would not exist; OpenData then
        // ends the dialog.
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].text, refused.message);
        EXPECT_EQ(boxes_[0].caption, "") << "shown with the platform's own caption";
        EXPECT_EQ(boxes_[0].type, MB_ICONERROR);
        EXPECT_TRUE(User::Open(dialog));
        EXPECT_STREQ(fileSpec.data(), "*.DAT");
        // This matters for "sub/averyverylongname*.DAT": sub exists, but the refusal comes before
        // any of the text is used, so the directory is neither kept nor entered.
        EXPECT_STREQ(dirPrefix.data(), "");
        EXPECT_EQ(User::Rows(dialog, fo::FileList), rows);
        EXPECT_TRUE(SameDirectory(fs::current_path(), Folder()));
        User::Click(dialog, fo::Cancel);
    });
    EXPECT_EQ(layout.columnCount, 0);
}

// "abcdefghi*.DAT" has 9 + 1 + 4 = 14 characters, one more than fits. The limit holds for the part
// behind the last slash: "averyverylongname*.DAT" is too long by itself, with 22.
INSTANTIATE_TEST_SUITE_P(
    Typed, RefusedTextCase,
    testing::Values(RefusedText{"Empty", "", kNoFileNameMessage},
                    RefusedText{"PatternOf14Characters", "abcdefghi*.DAT", kPatternTooLongMessage},
                    RefusedText{"LongPatternBehindADirectory", "sub/averyverylongname*.DAT", kPatternTooLongMessage},
                    // Longer than any path: refused whole, never cut to a shorter name.
                    RefusedText{"TextLongerThanAPath", kTooLongForAPath.c_str(), kFileNameTooLongMessage}),
    [](const testing::TestParamInfo<RefusedText>& tested) { return std::string(tested.param.label); });

// The longest pattern that is taken: 8 + 1 + 4 = 13 characters. The "?" stands for exactly one
// character, so abcdefgh.DAT, which has none in that place, is not listed.
TEST_F(OpenDialogTest, APatternOf13CharactersFits)
{
    WriteDataFile("abcdefgh1.DAT", 1);
    WriteDataFile("abcdefgh.DAT", 1);
    Start();
    OpenData([&](HWND dialog) {
        TypeAndOpen(dialog, "abcdefgh?.DAT");
        EXPECT_TRUE(boxes_.empty());
        EXPECT_STREQ(fileSpec.data(), "abcdefgh?.DAT");
        EXPECT_EQ(User::Rows(dialog, fo::FileList), (Texts{"abcdefgh1.DAT", "[..]"}));
        User::Click(dialog, fo::Cancel);
    });
}

// The parameter is true for the dialog's close box and false for the Cancel button.
class LeaveCase : public OpenDialogTest, public testing::WithParamInterface<bool> {};

TEST_P(LeaveCase, CancelAndCloseLoadNothing)
{
    const bool close = GetParam();
    WriteDataFile("other.dat", 2);
    Start({WriteDataFile("before.dat", 5)});
    OpenData([&](HWND dialog) {
        // Puts a loadable name in the edit first, so that leaving has something to ignore; had it
        // been loaded, the document would have two columns and not five.
        ClickEntry(dialog, "other.dat");
        if (close)
            User::CloseBox(dialog);
        else
            User::Click(dialog, fo::Cancel);
    });
    EXPECT_EQ(layout.columnCount, 5);
    EXPECT_EQ(ItemTexts(1), ScopeTexts(5));
    EXPECT_TRUE(boxes_.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveCase, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& tested) { return tested.param ? "Close" : "Cancel"; });

TEST_F(OpenDialogTest, CommandLineNamesAreCaseBlindToo)
{
    WriteDataFile("sales.dat", 3);
    WriteDataFile("sub/more.dat", 2);
    // One name is relative and one has a directory, and both are written in capitals unlike the
    // files on disk. The second load replaces the first, so the two columns are those of more.dat;
    // only the absence of a message shows that sales.dat was found too.
    Start({"SALES.DAT", Folder("sub").string() + "/MORE.DAT"});
    EXPECT_TRUE(boxes_.empty()) << "both loaded";
    EXPECT_EQ(layout.columnCount, 2);
}

// "[name]" typed: a directory only where the list shows that entry as a
// directory's. Open then walks into it, as a double click does, and the
// dialog stays open; a file the list shows as "[name]" opens as it is.
struct BracketedName {
    const char* label;
    std::vector<std::string> files;
    std::vector<std::string> folders;
    const char* pattern;     // typed first to list other files ("": none)
    const char* typed;
    // Relative to the test's folder, so "." is that folder itself.
    const char* walkedInto;  // the folder now listed, or "" when the dialog ended
    int loadedColumns;       // when it ended: the file's (columns = its place in files + 1)
};

class BracketedNameCase : public OpenDialogTest, public testing::WithParamInterface<BracketedName> {};

TEST_P(BracketedNameCase, IsAFolderOnlyWhereTheListShowsOne)
{
    const BracketedName& name = GetParam();
    for (size_t i = 0; i < name.files.size(); ++i) WriteDataFile(name.files[i], static_cast<int>(i + 1));
    for (const std::string& folder : name.folders) MakeFolder(folder);
    Start();
    const std::string typedPattern = *name.pattern ? name.pattern : "*.DAT";
    const std::string pattern = typedPattern.substr(typedPattern.rfind('/') + 1);
    OpenData([&](HWND dialog) {
        if (*name.pattern) TypeAndOpen(dialog, name.pattern);
        TypeAndOpen(dialog, name.typed);
        // The dialog has ended in these cases, so nothing more may be asked of it.
        if (!*name.walkedInto) return;
        ASSERT_TRUE(User::Open(dialog)) << "the dialog ended";
        EXPECT_TRUE(SameDirectory(fs::current_path(), Folder(name.walkedInto)));
        EXPECT_EQ(User::Text(dialog, fo::Directory), ListedAs(Folder(name.walkedInto)));
        EXPECT_EQ(User::Text(dialog, fo::FileName), pattern) << "the pattern stays";
        User::Click(dialog, fo::Cancel);
    });
    EXPECT_TRUE(boxes_.empty());
    if (*name.walkedInto) {
        // The program was started without a file, so 0 shows that walking into the folder loaded
        // nothing.
        EXPECT_EQ(layout.columnCount, 0);
        return;
    }
    EXPECT_STREQ(fileName.data(), name.typed) << "the listed name, no .DAT added";
    EXPECT_EQ(layout.columnCount, name.loadedColumns);
}

// The pattern "*" brings files without an extension into the list, so that a file called "[evil]"
// has a row there. A folder evil gives a row with the same text, and then the folder wins. A
// folder whose own name is "[evil]" is listed as "[[evil]]", and just the outer pair is taken off,
// so the file evil is not touched.
INSTANTIATE_TEST_SUITE_P(
    Entries, BracketedNameCase,
    testing::Values(BracketedName{"AListedFolderIsWalkedInto", {"top.dat"}, {"sub"}, "", "[sub]", "sub", 0},
                    BracketedName{"TheParentEntryGoesUp", {}, {"sub"}, "sub/*.DAT", "[..]", ".", 0},
                    BracketedName{"AFileListedWithBracketsOpensAsItIs", {"[evil]"}, {}, "*", "[evil]", "", 1},
                    BracketedName{"WithAFolderAndSuchAFileListedTheBracketsMeanTheFolder",
                                  {"[evil]"}, {"evil"}, "*", "[evil]", "evil", 0},
                    BracketedName{"AFolderNamedWithBracketsIsListedInBracketsAgain",
                                  {"evil"}, {"[evil]"}, "*", "[[evil]]", "[evil]", 0}),
    [](const testing::TestParamInfo<BracketedName>& tested) { return std::string(tested.param.label); });

}  // namespace
