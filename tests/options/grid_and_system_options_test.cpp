// The grid options and system options dialogs, driven by clicks and typing.

#include "document/document.h"
#include "document/color_schemes.h"
#include "options/grid_options_dialog.h"
#include "options/system_options_dialog.h"
#include "resources/dialog_ids.h"
#include "tests/options/dialog_test_support.h"

#include <filesystem>
#include <ostream>

namespace {

namespace go = grid_options_id;
namespace so = system_options_id;
using dialog_id::Cancel;
using dialog_id::Ok;

// Checks what the two option dialogs show when opened and what they store when dismissed. Each
// fixture passes a script to Run with its dialog template and procedure; the script inspects the
// controls, changes some and ends by dismissing the window. The test then compares Run's result,
// the option variables and, for the system options, the settings file. Grid tests measure every
// change against kStartGrid, whose two division counts differ so that swapped edit fields would
// show.
constexpr GridOptions kStartGrid{1, 20, 30, 1, 1, 1, 1, 1, 1};

class GridOptionsDialog : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Assigned after the base SetUp, so these values stand whatever the base class put there
        // or an earlier test stored.
        gridOptions = kStartGrid;
    }
    // The tests expect 1 back when the script ends with OK and 0 when it ends with Cancel or the
    // close box.
    int16_t RunGrid(const std::function<void(HWND)>& script) { return Run(go::kTemplate, GRIDOPTIONS, script); }
};

bool SameGrid(const GridOptions& a, const GridOptions& b)
{
    // Compares field by field, so a field added to GridOptions has to be added here too, or a
    // dialog that spoils it would go unnoticed.
    return a.showGrid == b.showGrid && a.verticalDivisions == b.verticalDivisions &&
           a.horizontalDivisions == b.horizontalDivisions && a.showLeftAxis == b.showLeftAxis &&
           a.showTopAxis == b.showTopAxis && a.showRightAxis == b.showRightAxis &&
           a.showBottomAxis == b.showBottomAxis && a.showVerticalGrid == b.showVerticalGrid &&
           a.showHorizontalGrid == b.showHorizontalGrid;
}

TEST_F(GridOptionsDialog, OpensWithTheDefaultsAndEveryBoxChecked)
{
    EXPECT_EQ(RunGrid([](HWND dialog) {
                  EXPECT_EQ(Text(dialog, go::HorizontalDivisions), "30");
                  EXPECT_EQ(Text(dialog, go::VerticalDivisions), "20");
                  for (uint16_t box : {go::ShowHorizontalGrid, go::ShowVerticalGrid, go::ShowLeftAxis,
                                       go::ShowRightAxis, go::ShowTopAxis, go::ShowBottomAxis})
                      EXPECT_TRUE(Checked(dialog, box)) << box;
                  Click(dialog, Ok);
              }),
              1);
    // OK without an edit has to be a round trip: nothing is lost or altered by showing the values
    // and reading them back.
    EXPECT_TRUE(SameGrid(gridOptions, kStartGrid));
}

// One text typed into a division field, the 16-bit value OK makes of it, and the text a second
// opening shows for that value.
struct TypedDivisions {
    const char* typed;
    int16_t stored;
    const char* shownNextTime;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TypedDivisions; it makes a failing case readable.
void PrintTo(const TypedDivisions& typed, std::ostream* out) { *out << '"' << typed.typed << "\" -> " << typed.stored; }

class TypedDivisionsCase : public GridOptionsDialog, public testing::WithParamInterface<TypedDivisions> {};

TEST_P(TypedDivisionsCase, StoresTheLow16BitsAndShowsThemUnsigned)
{
    const TypedDivisions typed = GetParam();
    RunGrid([&](HWND dialog) {
        Type(dialog, go::HorizontalDivisions, typed.typed);
        // The same text goes into both fields, which must follow the same conversion.
        Type(dialog, go::VerticalDivisions, typed.typed);
        Click(dialog, Ok);
    });
    EXPECT_EQ(gridOptions.horizontalDivisions, typed.stored);
    EXPECT_EQ(gridOptions.verticalDivisions, typed.stored);
    // Opened again, the value shows unsigned, and OK on it stores it again.
    RunGrid([&](HWND dialog) {
        EXPECT_EQ(Text(dialog, go::HorizontalDivisions), typed.shownNextTime);
        Click(dialog, Ok);
    });
    EXPECT_EQ(gridOptions.horizontalDivisions, typed.stored);
}

// Reading skips leading blanks and a plus sign and stops at the first character that is no digit;
// with no digits at all the value is 0. Only 16 bits are kept: 70000 - 65536 = 4464, and -5 is
// stored as -5 but shown as 65536 - 5 = 65531.
INSTANTIATE_TEST_SUITE_P(Texts, TypedDivisionsCase,
                         testing::Values(TypedDivisions{"0", 0, "0"}, TypedDivisions{"12abc", 12, "12"},
                                         TypedDivisions{"abc", 0, "0"}, TypedDivisions{"", 0, "0"},
                                         TypedDivisions{"-5", -5, "65531"}, TypedDivisions{" \t+7", 7, "7"},
                                         TypedDivisions{"70000", 4464, "4464"}));

TEST_F(GridOptionsDialog, StoresEachBoxIntoItsOwnField)
{
    // One box at a time, so that a box wired to the wrong field shows.
    struct Box {
        uint16_t id;
        // A pointer to member, so that the loop can clear exactly the field that belongs to the
        // box.
        int16_t GridOptions::*field;
    };
    for (const Box box : {Box{go::ShowHorizontalGrid, &GridOptions::showHorizontalGrid},
                          Box{go::ShowVerticalGrid, &GridOptions::showVerticalGrid},
                          Box{go::ShowLeftAxis, &GridOptions::showLeftAxis},
                          Box{go::ShowRightAxis, &GridOptions::showRightAxis},
                          Box{go::ShowTopAxis, &GridOptions::showTopAxis},
                          Box{go::ShowBottomAxis, &GridOptions::showBottomAxis}}) {
        // The OK of the previous pass stored a cleared switch, so each pass has to start afresh.
        gridOptions = kStartGrid;
        RunGrid([&](HWND dialog) {
            // All boxes start checked, so one click clears this one and the expected value is 0.
            Click(dialog, box.id);
            Click(dialog, Ok);
        });
        GridOptions expected = kStartGrid;
        expected.*box.field = 0;
        // The whole structure is compared: the right field must change and the other eight must
        // not.
        EXPECT_TRUE(SameGrid(gridOptions, expected)) << "box " << box.id;
    }
}

TEST_F(GridOptionsDialog, ShowsStoredGridSwitchesAsTheyAreAndAxisSwitchesAsOnOrOff)
{
    gridOptions.showTopAxis = 7;  // any non-zero value means on
    gridOptions.showVerticalGrid = 0;
    RunGrid([](HWND dialog) {
        EXPECT_TRUE(Checked(dialog, go::ShowTopAxis));
        EXPECT_FALSE(Checked(dialog, go::ShowVerticalGrid));
        Click(dialog, Ok);
    });
    // An axis switch is stored from the state of its box, so the 7 comes back as 1.
    EXPECT_EQ(gridOptions.showTopAxis, 1);
    EXPECT_EQ(gridOptions.showGrid, 1) << "the master switch is not the dialog's";
}

TEST_F(GridOptionsDialog, CancelAndCloseStoreNothing)
{
    // Edits one field of each kind, a division count, an axis switch and a grid switch, so that a
    // value stored too early shows.
    auto change = [](HWND dialog) {
        Type(dialog, go::HorizontalDivisions, "3");
        Click(dialog, go::ShowLeftAxis);
        Click(dialog, go::ShowHorizontalGrid);
    };
    EXPECT_EQ(RunGrid([&](HWND dialog) {
                  change(dialog);
                  Click(dialog, Cancel);
              }),
              0);
    // The close box has to act as Cancel does, with the same result and the same edits dropped.
    EXPECT_EQ(RunGrid([&](HWND dialog) {
                  change(dialog);
                  CloseBox(dialog);
              }),
              0);
    EXPECT_TRUE(SameGrid(gridOptions, kStartGrid));
}

class SystemOptionsDialog : public DialogTest {
protected:
    int16_t RunSystem(const std::function<void(HWND)>& script) { return Run(so::kTemplate, SYSOPSDLG, script); }
};

TEST_F(SystemOptionsDialog, OkWritesBothKeysEveryTime)
{
    copyMetafile = 1;
    copyBitmap = 1;
    EXPECT_EQ(RunSystem([](HWND dialog) {
                  EXPECT_TRUE(Checked(dialog, so::CopyMetafile));
                  EXPECT_TRUE(Checked(dialog, so::CopyBitmap));
                  Click(dialog, Ok);
              }),
              1);
    // The whole text is compared, so both keys must be there in this order although this OK
    // changed neither option.
    EXPECT_EQ(config_.ReadSettings(), "[Options]\nClipboardCopyMetafile=1\nClipboardCopyBitmap=1\n");

    RunSystem([](HWND dialog) {
        Click(dialog, so::CopyMetafile);
        Click(dialog, so::CopyBitmap);
        Click(dialog, Ok);
    });
    EXPECT_EQ(copyMetafile, 0);
    EXPECT_EQ(copyBitmap, 0);
    // The second OK replaces the values in place; keys appended a second time would fail this
    // comparison.
    EXPECT_EQ(config_.ReadSettings(), "[Options]\nClipboardCopyMetafile=0\nClipboardCopyBitmap=0\n");
}

// A settings file found unusable at start-up is not written: the options
// hold for this run only, and nothing more is said (start-up said why).
TEST_F(SystemOptionsDialog, OkLeavesAnUnusableSettingsFileAlone)
{
    // A non-empty text marks the settings file as unusable for the dialog.
    settingsFileProblem = "VANTREL.INI: Is a directory";
    copyMetafile = copyBitmap = 1;
    RunSystem([](HWND dialog) {
        Click(dialog, so::CopyBitmap);
        Click(dialog, Ok);
    });
    EXPECT_EQ(copyBitmap, 0);
    // Not even the folder may be created, while the option itself has already changed in memory.
    EXPECT_FALSE(std::filesystem::exists(config_.settingsFolder()));
    // The text outlives the dialog, so it is emptied before another test runs; the checks above do
    // not return early, so this line is reached even when one fails.
    settingsFileProblem.clear();
}

TEST_F(SystemOptionsDialog, ShowsAnyNonZeroOptionAsChecked)
{
    copyMetafile = 0;
    copyBitmap = 5;
    RunSystem([](HWND dialog) {
        EXPECT_FALSE(Checked(dialog, so::CopyMetafile));
        EXPECT_TRUE(Checked(dialog, so::CopyBitmap));
        Click(dialog, Ok);
    });
    // OK stores the state of the box, so the 5 becomes 1 in memory and in the file.
    EXPECT_EQ(copyBitmap, 1);
    EXPECT_EQ(config_.ReadSettings(), "[Options]\nClipboardCopyMetafile=0\nClipboardCopyBitmap=1\n");
}

TEST_F(SystemOptionsDialog, CancelAndCloseWriteAndChangeNothing)
{
    copyMetafile = copyBitmap = 1;
    // Each way out is tried with a different box, so both options are covered.
    EXPECT_EQ(RunSystem([](HWND dialog) {
                  Click(dialog, so::CopyMetafile);
                  Click(dialog, Cancel);
              }),
              0);
    EXPECT_EQ(RunSystem([](HWND dialog) {
                  Click(dialog, so::CopyBitmap);
                  CloseBox(dialog);
              }),
              0);
    EXPECT_EQ(copyMetafile, 1);
    EXPECT_EQ(copyBitmap, 1);
    // No settings file existed before, so finding one would mean that a dismissed dialog had
    // written it.
    EXPECT_FALSE(std::filesystem::exists(config_.settingsFolder() / "VANTREL.INI"));
}

}  // namespace
