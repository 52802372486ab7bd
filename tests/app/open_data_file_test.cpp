// Loading files from the window program: the Scope menu follows the
// document, failures are reported, the scope stays.

#include "document/document.h"
#include "data/open_data_file.h"
#include "platform/kernel/global_memory.h"
#include "data/load_stop.h"
#include "platform/user/menu.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"
#include "tests/app/window_program_fixture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Texts = std::vector<std::string>;

// The texts expected in the Scope menu: the entry for all columns and the "-" row, then one
// numbered item per listed column, counted from 1. With 0 only the first two rows remain, which is
// the menu of an empty document.
Texts ScopeTexts(int columnItems)
{
    Texts texts{"All columns \b^A", "-"};
    for (int i = 1; i <= columnItems; ++i) texts.push_back("Column #" + std::to_string(i));
    return texts;
}

TEST_F(WindowProgramTest, TheScopeMenuListsTheFirstEightColumnsOfEachLoad)
{
    Start();
    // Each load replaces the items of the one before, so the order makes the menu shrink (8 to 3),
    // grow up to its limit (12 columns, 8 items) and shrink to one.
    const struct {
        int columns;
        int items;
    } loads[] = {{8, 8}, {3, 3}, {12, 8}, {1, 1}};
    for (const auto& load : loads) {
        OpenDataFile(mainWindow, WriteDataFile("f" + std::to_string(load.columns) + ".dat", load.columns));
        EXPECT_EQ(layout.columnCount, load.columns);
        EXPECT_EQ(ItemTexts(1), ScopeTexts(load.items)) << load.columns << " columns";
        // Two rows come before the column items, so the last one sits at position 1 + items.
        // Column #1 has ID 4000: with 8 items, position 9 must hold 4007.
        EXPECT_EQ(GetMenuItemID(Popup(1), static_cast<int16_t>(1 + load.items)), 4000 + load.items - 1);
    }
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(WindowProgramTest, AFailedLoadEmptiesTheDocumentAndTheScopeMenu)
{
    Start({WriteDataFile("five.dat", 5)});
    OpenDataFile(mainWindow, files_.path().string() + "/missing.dat");
    // Fatal, because the next line reads boxes_[0].
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].type, MB_ICONINFORMATION);
    EXPECT_EQ(layout.columnCount, 0);
    EXPECT_EQ(ItemTexts(1), ScopeTexts(0));
}

TEST_F(WindowProgramTest, ColumnItemsLeftByAnEmptiedDocumentAreNotListedTwice)
{
    Start({WriteDataFile("five.dat", 5)});
    // The menu still holds five items while the count says 0, so the load cannot rely on
    // columnCount to know how many old items to remove.
    layout.columnCount = 0;  // what the copy that empties the document leaves
    OpenDataFile(mainWindow, WriteDataFile("three.dat", 3));
    EXPECT_EQ(ItemTexts(1), ScopeTexts(3));
}

TEST_F(WindowProgramTest, TheScopeStaysOnItsColumnAcrossALoad)
{
    Start({WriteDataFile("five.dat", 5)});
    // 4000 is Column #1, so this chooses Column #2, which Scope holds as 1. After the load Scope
    // is still 1, but no item in the menu carries a check mark.
    Command(4001);
    OpenDataFile(mainWindow, WriteDataFile("three.dat", 3));
    EXPECT_EQ(Scope, 1);
    EXPECT_EQ(CheckedCommands(1), std::vector<int>{});
    EXPECT_EQ(columns[0].chartKind, currentKind);
}

TEST_F(WindowProgramTest, AFileCutToTheDocumentsLimitsIsReportedOnce)
{
    Start();
    OpenDataFile(mainWindow, WriteDataFile("wide.dat", 305, 3));
    EXPECT_EQ(layout.columnCount, 301);
    OpenDataFile(mainWindow, WriteDataFile("exactly.dat", 301, 3));
    OpenDataFile(mainWindow, WriteDataFile("exactly-long.dat", 1, 16384));
    // Three loads, one message: only the 305 columns were cut. Files of exactly 301 columns or
    // 16384 rows fit and add none; the 16385 rows below are one too many and bring the second.
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].caption, "Vantrel!");
    EXPECT_EQ(boxes_[0].type, MB_ICONINFORMATION);
    EXPECT_NE(boxes_[0].text.find("16384 rows"), std::string::npos);
    OpenDataFile(mainWindow, WriteDataFile("long.dat", 1, 16385));
    EXPECT_EQ(layout.rowCount, 16384);
    EXPECT_EQ(boxes_.size(), 2u);
}

// A file that cannot be opened or read: the message names it and says why,
// in the system's words, since no memory would help there; the document is
// left empty. The memory message stays for the column blocks.
TEST_F(WindowProgramTest, AFileThatCannotBeOpenedIsNamedWithTheReason)
{
    const std::string folder = files_.path().string();
    const std::string fifo = folder + "/fifo.dat";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::filesystem::create_directory(folder + "/my.dir");
    std::ofstream(files_.path() / "wide.dat", std::ios::binary) << std::string("\xFF\xFE" "1\0\n\0", 6);
    const std::string locked = WriteDataFile("locked.dat", 2);
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
    const struct {
        std::string file;
        std::string text;
    } cases[] = {
        {folder + "/missing.dat", "Cannot open " + folder + "/missing.dat:\nNo such file or directory."},
        {folder + "/my.dir", "Cannot open " + folder + "/my.dir:\nIs a directory."},
        {locked, "Cannot open " + locked + ":\nPermission denied."},
        {"/dev/zero", "Cannot open /dev/zero:\nNot a regular file."},
        {fifo, "Cannot open " + fifo + ":\nNot a regular file."},
        {folder + "/wide.dat",
         "Cannot open " + folder + "/wide.dat:\nUTF-16 text is not read; save the file as UTF-8 or ASCII."},
    };
    Start({WriteDataFile("five.dat", 5)});
    for (const auto& c : cases) {
        // Root reads a file whatever its permissions say.
        if (c.file == locked && ::geteuid() == 0) continue;
        boxes_.clear();
        OpenDataFile(mainWindow, c.file);
        ASSERT_EQ(boxes_.size(), 1u) << c.file;
        EXPECT_EQ(boxes_[0].text, c.text);
        EXPECT_EQ(boxes_[0].caption, "Vantrel!");
        EXPECT_EQ(boxes_[0].type, MB_ICONINFORMATION);
        EXPECT_EQ(layout.columnCount, 0);
        EXPECT_EQ(ItemTexts(1), ScopeTexts(0));
    }
}

TEST_F(WindowProgramTest, AColumnBlockThatCannotBeAllocatedGivesTheMemoryMessage)
{
    Start({WriteDataFile("five.dat", 5)});
    const std::string four = WriteDataFile("four.dat", 4);
    FailNthGlobalAlloc(3);
    OpenDataFile(mainWindow, four);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text,
              "There is not enough memory to read this data file.\nClose one or more applications and try again.");
    EXPECT_EQ(boxes_[0].caption, "Vantrel!");
    EXPECT_EQ(boxes_[0].type, MB_ICONINFORMATION);
    EXPECT_EQ(layout.columnCount, 0);
    EXPECT_EQ(ItemTexts(1), ScopeTexts(0));
}

// A key press in the main window while a file loads stops the load: the
// document is left empty as by a failed load, the box says so, and the key
// asked for the stop and nothing more (it is gone from the queue). A key's
// release is no key press; after the load nothing asks to stop any more.
TEST_F(WindowProgramTest, AKeyPressInTheMainWindowStopsTheLoad)
{
    const struct {
        uint16_t message;
        bool stops;
    } cases[] = {{WM_KEYDOWN, true}, {WM_KEYUP, false}};
    Start({WriteDataFile("five.dat", 5)});
    const std::string three = WriteDataFile("three.dat", 3, 2000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stops ? "key press" : "key release");
        OpenDataFile(mainWindow, WriteDataFile("five.dat", 5));
        boxes_.clear();
        ASSERT_TRUE(PostMessage(mainWindow, c.message, 'X', 0));
        OpenDataFile(mainWindow, three);
        MSG left;
        EXPECT_FALSE(PeekMessage(&left, mainWindow, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE));
        EXPECT_FALSE(LoadStopRequested());
        while (PeekMessage(&left, mainWindow, WM_KEYUP, WM_KEYUP, PM_REMOVE)) {}
        if (!c.stops) {
            EXPECT_EQ(layout.columnCount, 3);
            EXPECT_TRUE(boxes_.empty());
            continue;
        }
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].text, "Loading " + three + " was stopped.");
        EXPECT_EQ(boxes_[0].caption, "Vantrel!");
        EXPECT_EQ(boxes_[0].type, MB_ICONINFORMATION);
        EXPECT_EQ(layout.columnCount, 0);
        EXPECT_EQ(ItemTexts(1), ScopeTexts(0));
        EXPECT_EQ(LoadedDataFile(), "");
    }
}

}  // namespace
