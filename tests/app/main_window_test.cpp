// Start-up and the main window: the menu after start-up, files named on the
// command line, the empty state, resizing, closing.

#include "document/document.h"
#include "data/loader.h"
#include "document/color_schemes.h"
#include "platform/gdi/qt_bridge.h"
#include "app/main_window.h"
#include "platform/user/help.h"
#include "platform/user/menu.h"
#include "platform/user/message_queue.h"
#include "platform/user/qt_user_bridge.h"
#include "platform/user/resource_loading.h"
#include "platform/user/window.h"
#include "tests/app/window_program_fixture.h"

#include <QWidget>

#include <filesystem>

namespace {

using Texts = std::vector<std::string>;

// Starts without a file, so the menus are those of the empty state: no column items, and Print
// grayed out. In the expected texts the shortcut, where there is one, follows the \b, and "-"
// stands for a separator.
TEST_F(WindowProgramTest, StartUpGivesTheMenuWithItsMarksAndTheSchemeItems)
{
    Start();
    EXPECT_EQ(WindowWidget(mainWindow)->windowTitle(), "Vantrel!");
    EXPECT_EQ(ItemTexts(0), (Texts{"&Open Data...\b", "&Follow File", "&Copy to Clipboard ", "Save Picture &As...", "-",
                                   "&Print...\bCtrl+Shift+P", "P&rinter Setup...", "-", "S&ystem Options", "-",
                                   "E&xit\b^Q"}));
    EXPECT_EQ(ItemTexts(1), (Texts{"All columns \b^A", "-"}));
    EXPECT_EQ(ItemTexts(2), (Texts{"&Bar Chart \b^B", "&Line Chart \b^L", "&Point Chart \b^P", "-",
                                   "Chart &Options...  \b^O"}));
    EXPECT_EQ(ItemTexts(3), (Texts{"Show Grid  \b", "Grid Options... \b^G"}));
    EXPECT_EQ(ItemTexts(5), (Texts{"&Help  \bF1", "-", "H&ow To Use Help", "&About Vantrel"}));

    // Ten built-in schemes seeded: eight items, the separator, the rest.
    ASSERT_EQ(schemeCount, kBuiltInSchemeCount);
    // Positions count from 0: the first eight schemes of SchemeTable take 0 to 7 and the separator
    // takes 8, so the last two of the ten have no item of their own. The id asked for at position
    // 8 is therefore the separator's, which has one like any command: 6000.
    Texts schemes;
    for (int i = 0; i < 8; ++i) schemes.push_back(SchemeTable[static_cast<size_t>(i)].name);
    schemes.push_back("-");
    schemes.push_back("&Others Schemes...  ^C");
    EXPECT_EQ(ItemTexts(4), schemes);
    EXPECT_EQ(GetMenuItemID(Popup(4), 8), 6000);

    EXPECT_EQ(CheckedCommands(1), (std::vector<int>{2000}));
    EXPECT_EQ(CheckedCommands(2), (std::vector<int>{140}));
    EXPECT_EQ(CheckedCommands(3), (std::vector<int>{260}));
    EXPECT_EQ(CheckedCommands(4), (std::vector<int>{5000}));
    EXPECT_TRUE(Grayed(200));
    EXPECT_TRUE(Grayed(180)) << "Print, without a document";
    EXPECT_FALSE(Grayed(280)) << "Printer Setup needs none";
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(currentKind, ChartKind::Bar);
    EXPECT_EQ(Scope, ScopeAll);
}

// S4 names a colour that does not exist, yet it keeps its place in the menu and the whole list
// gives a single message. The ninth scheme, S8, gets no item.
TEST_F(WindowProgramTest, NineSchemesGiveEightItemsAndABadColourIsReported)
{
    std::string settings = "[Color Schemes]\n";
    for (int i = 0; i < 9; ++i)
        settings += "Scheme" + std::to_string(i) + "=S" + std::to_string(i) +
                    (i == 4 ? ",NoColour" : ",White") + ",White,Black,Red,Blue,Yellow,Green\n";
    config_.WriteSettings(settings);
    Start();
    EXPECT_EQ(ItemTexts(4), (Texts{"S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7", "-", "&Others Schemes...  ^C"}));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text,
              "An invalid color scheme value was detected.\n Some colors may not have\nbeen loaded properly.");
    EXPECT_EQ(boxes_[0].caption, "Vantrel!");
    EXPECT_EQ(boxes_[0].type, MB_ICONINFORMATION);
}

// The settings file is a folder: the built-in schemes are listed from
// memory and the user hears why once.
TEST_F(WindowProgramTest, AnUnusableSettingsFileIsToldOnceAndTheBuiltInsAreUsed)
{
    // A folder in the file's place cannot be opened as a file even by root, whom a file without
    // permissions would not stop, so the test gives the same result for every user.
    std::filesystem::create_directories(config_.settingsFolder() / "VANTREL.INI");
    Start();
    EXPECT_EQ(ItemTexts(4).front(), "1. &Visigoth");
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_TRUE(boxes_[0].text.starts_with("The settings file cannot be used:\n")) << boxes_[0].text;
    EXPECT_NE(boxes_[0].text.find("VANTREL.INI: Is a directory."), std::string::npos) << boxes_[0].text;
    EXPECT_EQ(boxes_[0].caption, "Vantrel!");
    EXPECT_TRUE(std::filesystem::is_empty(config_.settingsFolder() / "VANTREL.INI"));
}

// The two files have different column counts, so the count tells which one is left. The menu must
// also have dropped the eight items of the first load: three remain, not eleven.
TEST_F(WindowProgramTest, TheLastFileOfTheCommandLineStays)
{
    const std::string a = WriteDataFile("A.DAT", 8);
    const std::string b = WriteDataFile("name with blanks.dat", 3);
    Start({a, b});
    EXPECT_EQ(layout.columnCount, 3);
    EXPECT_EQ(ItemTexts(1), (Texts{"All columns \b^A", "-", "Column #1", "Column #2", "Column #3"}));
    EXPECT_FALSE(Grayed(200));
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(WindowProgramTest, AMissingFileIsReportedBeforeTheWindowShowsAndLeavesTheEmptyState)
{
    Start({files_.path().string() + "/missing.dat"});
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "Cannot open " + files_.path().string() + "/missing.dat:\nNo such file or directory.");
    EXPECT_EQ(boxes_[0].caption, "Vantrel!");
    EXPECT_EQ(boxes_[0].type, MB_ICONINFORMATION);
    EXPECT_FALSE(boxes_[0].windowVisible);
    EXPECT_EQ(layout.columnCount, 0);
    EXPECT_EQ(ItemTexts(1), (Texts{"All columns \b^A", "-"}));
    EXPECT_TRUE(Grayed(200));
    EXPECT_EQ(Shown().pixel(0, 0), qRgb(192, 192, 192));
}

// The title picture where the empty state puts it, the rest light grey.
QImage ExpectedEmptyState(QSize size, bool withTitle)
{
    // QImage's == compares the pixel format as well as the pixels, so the expected picture needs
    // the format of the one it is compared with.
    QImage expected(size, QImage::Format_RGB32);
    expected.fill(qRgb(192, 192, 192));
    if (withTitle) {
        const HBITMAP title = LoadBitmap(HINSTANCE{}, "BMP_TITLE");
        const QImage picture = GetBitmapImage(title);
        // The offsets are taken from the middle in whole pixels: 640 x 480 gives (180, 119), and
        // 301 x 251 gives 150 - 140 = 10 and 125 - 121 = 4.
        const QPoint at(size.width() / 2 - 140, size.height() / 2 - 121);
        // Only the part of the picture inside the area is copied, as a window clips what it draws;
        // setPixel takes no coordinates outside the image.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (QRect(QPoint(0, 0), size).contains(at + QPoint(x, y))) expected.setPixel(at + QPoint(x, y), picture.pixel(x, y));
    }
    return expected;
}

TEST_F(WindowProgramTest, TheEmptyStateShowsTheTitleOnlyInAnAreaOver300By250)
{
    Start();
    struct Case {
        QSize size;
        bool withTitle;
    };
    // Both limits are strict and both must be passed: 300 is not wide enough whatever the height,
    // 250 not high enough whatever the width, and 301 x 251 is the smallest area with the title.
    const Case cases[] = {{{300, 400}, false}, {{400, 250}, false}, {{301, 251}, true}, {{640, 480}, true}};
    for (const Case& c : cases) {
        ResizeClient(c.size.width(), c.size.height());
        EXPECT_EQ(Shown(), ExpectedEmptyState(c.size, c.withTitle)) << c.size.width() << " x " << c.size.height();
    }
}

TEST_F(WindowProgramTest, ResizingMovesThePlotRectangle)
{
    Start({WriteDataFile("a.dat", 2)});
    ResizeClient(640, 480);
    // Each margin is a tenth of the client area: 640 / 10 = 64 and 480 / 10 = 48, which leaves 640
    // - 2 * 64 = 512 by 480 - 2 * 48 = 384.
    EXPECT_EQ((std::array<int16_t, 6>{layout.left, layout.top, layout.right, layout.bottom, layout.width, layout.height}),
              (std::array<int16_t, 6>{64, 48, 576, 432, 512, 384}));
    ResizeClient(333, 201);
    // The tenth is cut to whole pixels, 33 and 20, and the far edges are counted back from the
    // size: 333 - 33 = 300 and 201 - 20 = 181.
    EXPECT_EQ((std::array<int16_t, 4>{layout.left, layout.top, layout.right, layout.bottom}),
              (std::array<int16_t, 4>{33, 20, 300, 181}));
    printing = 1;  // a print job owns the plot rectangle
    ResizeClient(500, 500);
    // Still the value from the 333 pixel width; a width of 500 would have given 450.
    EXPECT_EQ(layout.right, 300);
    // ...and the window shows plain light grey meanwhile.
    EXPECT_EQ(Shown().pixel(250, 250), qRgb(192, 192, 192));
    // A global flag: left set, it would outlast this test and keep later resizes in the same
    // process from moving the rectangle.
    printing = 0;
}

TEST_F(WindowProgramTest, WinMainRunsTheLoopUntilTheQuitMessageAndReturnsItsCode)
{
    PostQuitMessage(7);  // waiting before the loop starts: it ends at once
    const std::vector<std::string> files{WriteDataFile("a.dat", 2)};
    EXPECT_EQ(WinMain(HINSTANCE(1), HINSTANCE{}, files, SW_SHOWNORMAL), 7);
    EXPECT_FALSE(titleBitmap);  // deleted when the loop ended
    // The quit message ends the loop only; it does not close the window.
    EXPECT_TRUE(WindowWidget(mainWindow)->isVisible());
    EXPECT_EQ(layout.columnCount, 2);
}

TEST_F(WindowProgramTest, ClosingTheWindowFreesTheDocumentClosesHelpAndQuits)
{
    Start({WriteDataFile("a.dat", 2)});
    // Help is opened first so that closing the main window has a help window to take down with it.
    PressKey(Qt::Key_F1);
    EXPECT_EQ(HelpWindowPage(), "vantrel.html");
    WindowWidget(mainWindow)->close();
    EXPECT_TRUE(RunPendingMessages());
    EXPECT_FALSE(IsWindow(mainWindow));
    // A handle of 0 means the column's memory block was given back.
    EXPECT_EQ(columns[0].memHandle, 0);
    EXPECT_EQ(HelpWindowPage(), "");
}

}  // namespace
