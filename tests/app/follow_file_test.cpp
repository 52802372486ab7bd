// Follow File inside the program: what a reload keeps, what a failed load
// or a deleted file does, and that a change waits while the window paints.
// The watch's message is handed over directly; the desktop tests see the
// whole path from another process's write to the screen.

#include "app/command_ids.h"
#include "app/follow_file.h"
#include "document/document.h"
#include "platform/user/file_watch.h"
#include "tests/app/window_program_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class FollowFileTest : public WindowProgramTest {
protected:
    void TearDown() override
    {
        StopWatchingFile();
        WindowProgramTest::TearDown();
    }

    void StartFollowing(int columnCount)
    {
        file_ = WriteDataFile("log.dat", columnCount);
        Start({file_});
        Command(command::FollowFile);
        ASSERT_TRUE(Following());
    }

    // The file rewritten with another number of columns and rows, and the
    // watch's message handled.
    void Rewrite(int columnCount, int rows)
    {
        WriteDataFile("log.dat", columnCount, rows);
        HandleDataFileChanged(mainWindow);
    }

    std::string file_;
};

TEST_F(FollowFileTest, AReloadKeepsEachColumnsSettingsAndGivesNewColumnsTheDefaults)
{
    StartFollowing(3);
    EXPECT_EQ(CheckedCommands(0), (std::vector<int>{command::FollowFile}));
    columns[1].chartKind = ChartKind::Line;
    columns[1].style = 2;
    columns[1].lineWidth = -3;
    const DataColumn fresh = columns[0];
    Rewrite(4, 20);
    EXPECT_EQ(layout.columnCount, 4);
    EXPECT_EQ(layout.rowCount, 20);
    EXPECT_EQ(columns[1].chartKind, ChartKind::Line);
    EXPECT_EQ(columns[1].style, 2);
    EXPECT_EQ(columns[1].lineWidth, -3);
    EXPECT_EQ(columns[3].chartKind, fresh.chartKind);
    EXPECT_EQ(columns[3].style, fresh.style);
    EXPECT_EQ(ItemTexts(1).size(), 2u + 4u);  // All columns, the separator, a column each
    Rewrite(4, 3);
    EXPECT_EQ(columns[1].style, 2);
    EXPECT_EQ(columns[1].lineWidth, -3);
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(FollowFileTest, AScopeWhoseColumnIsGoneBecomesAllColumns)
{
    StartFollowing(4);
    Command(command::FirstColumn + 3);
    ASSERT_EQ(Scope, 3);
    Rewrite(2, 10);
    EXPECT_EQ(Scope, ScopeAll);
    EXPECT_EQ(ItemTexts(1).size(), 2u + 2u);
    EXPECT_EQ(CheckedCommands(1), (std::vector<int>{command::AllColumns}));
}

TEST_F(FollowFileTest, AFailedLoadKeepsTheDocumentAndTheFollowing)
{
    StartFollowing(3);
    const float first = layout.maxValue;
    std::ofstream(file_, std::ios::trunc).close();  // emptied by a writer starting over
    HandleDataFileChanged(mainWindow);
    EXPECT_EQ(layout.columnCount, 3);
    EXPECT_EQ(layout.maxValue, first);
    EXPECT_TRUE(Following());
    EXPECT_TRUE(boxes_.empty());
    Rewrite(3, 30);
    EXPECT_EQ(layout.rowCount, 30);
}

TEST_F(FollowFileTest, ChangesWaitWhileTheWindowPaints)
{
    StartFollowing(3);
    painting = 1;
    Rewrite(3, 25);
    EXPECT_EQ(layout.rowCount, 10);
    painting = 0;
    HandleDataFileChanged(mainWindow);
    EXPECT_EQ(layout.rowCount, 25);
}

TEST_F(FollowFileTest, ADeletedFileStopsTheFollowingWithOneMessageAndKeepsTheChart)
{
    StartFollowing(3);
    std::filesystem::remove(file_);
    // Looked for again a few times first: a writer may be about to create it.
    for (int i = 0; i < 10 && Following(); ++i) HandleDataFileChanged(mainWindow);
    EXPECT_FALSE(Following());
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].caption, "Follow File");
    EXPECT_EQ(layout.columnCount, 3);
    EXPECT_TRUE(CheckedCommands(0).empty());
}

TEST_F(FollowFileTest, WithoutADataFileThereIsNothingToFollow)
{
    Start();
    Command(command::FollowFile);
    EXPECT_FALSE(Following());
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_TRUE(CheckedCommands(0).empty());
}

}  // namespace
