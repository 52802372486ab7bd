/*
 * Tests loading a text data file into the document's `layout` and `columns`, which are shared
 * program state and so are reset around each test. Most tests write a small file through the
 * fixture's `Load`, then compare row and column counts, the ragged flag, value bounds and column
 * values with worked answers. One test runs the steps by hand instead, in the order they need:
 * count, allocate, lock, parse, unlock. The last two make a chosen allocation or lock fail and
 * check what is left allocated or locked.
 */
#include "data/loader.h"

#include "platform/kernel/file_errors.h"
#include "tests/support/layer_state.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Column = std::vector<float>;

// A count of zero or less gives an empty string.
std::string Repeat(std::string_view text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// Each row gets its own newline, the last one included. The row is copied to a `std::string` first
// because a `string_view` has no `+` with a literal.
std::string Rows(int count, std::string_view row)
{
    return Repeat(std::string(row) + "\n", count);
}

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override { ResetProgramState(); }

    // Every call writes to the same name, so a second `Load` in a test is a reload with new
    // contents. `contents` carries its length, which lets a case hold a NUL byte. Leave `ragged`
    // null when the flag is of no interest.
    LoadResult Load(std::string_view contents, int16_t* ragged = nullptr)
    {
        return LoadDataFile(files.Write("data.dat", contents), layout, columns, ragged);
    }

    // The values of one column, read between LockColumns and UnlockColumns.
    Column Values(int c)
    {
        // `EXPECT` rather than `ASSERT`, since a fatal assertion can't be used in a function that
        // returns a value. `c` must be below `layout.columnCount`.
        EXPECT_EQ(LockColumns(layout, columns), 0);
        const float* values = columns[static_cast<size_t>(c)].values;
        // Copied out before the unlock, because the pointer is good only while the block is
        // locked.
        Column result(values, values + layout.rowCount);
        UnlockColumns(layout, columns);
        return result;
    }

    TemporaryFolder files;
};

struct LoadCase {
    const char* what;
    std::string contents;
    int16_t rows;
    int16_t columnCount;
    int16_t ragged;
    std::vector<Column> values;  // every column of the document
};

TEST_F(LoaderTest, LoadsRowsColumnsAndValues)
{
    // 1021 pairs (2042 characters), "1234", 477 pairs (954) and the newline make 3001. A piece of
    // 2045 characters ends after "123", so the "4" opens the second piece: column 0 reads 1 then
    // 4, column 1 reads 1 then 9.
    const std::string longLine = Repeat("1 ", 1021) + "1234" + Repeat(" 9", 477) + "\n";  // 3001 characters
    const LoadCase cases[] = {
        {"ragged rows: the shortest row sets the column count", "1 2 3\n4 5\n6 7 8\n", 3, 2, 1,
         {{1, 4, 6}, {2, 5, 7}}},
        {"comments, blank lines, commas", "# header\n\n10,20\n30 , 40 # note\n", 2, 2, 0, {{10, 30}, {20, 40}}},
        {"adjacent separators make no empty token", "1,,2\t\t3\n", 1, 3, 0, {{1}, {2}, {3}}},
        {"conversions", "1.5e3 2d2 -.5 +7x abc\n", 1, 5, 0, {{1500}, {200}, {-0.5f}, {7}, {0}}},
        {"a ';' token beyond the columns has no effect", "1 2 ;note\n3 4\n", 2, 2, 1, {{1, 3}, {2, 4}}},
        {"a ';' token among the columns drops the row", "1 ;x 2\n4 5 6\n", 1, 3, 0, {{4}, {5}, {6}}},
        {"a dropped last row leaves no phantom value", "1 2\n3 ;x\n", 1, 2, 0, {{1}, {2}}},
        {"a ';' inside a token is part of it", "3;4 5\n", 1, 2, 0, {{3}, {5}}},
        {"a long line comes in pieces of 2045 characters", longLine, 2, 301, 1,
         {{1, 4}, {1, 9}}},
        {"a line of 2045 characters and its newline is one row", Repeat("7 ", 1022) + "7\r\n", 1, 301, 0, {}},
        {"CR LF line ends", "1 2\r\n3 4\r\n", 2, 2, 0, {{1, 3}, {2, 4}}},
        {"Ctrl+Z ends the file", "1 2\n3 4\x1a" "5 6\n7 8\n", 2, 2, 0, {{1, 3}, {2, 4}}},
        {"a NUL ends the line's text", std::string("1 2\0 3\n4 5 6\n", 13), 2, 2, 1, {{1, 4}, {2, 5}}},
        {"a file without a final newline", "1 2\n3 4", 2, 2, 0, {{1, 3}, {2, 4}}},
        {"only comments and blank lines", "# one\n\n   \n#two\n", 0, 0, 0, {}},
        {"one row", "5 6\n", 1, 2, 0, {{5}, {6}}},
        {"a UTF-8 byte-order mark is skipped", "\xEF\xBB\xBF" "5 6\n7 8\n", 2, 2, 0, {{5, 7}, {6, 8}}},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A value no case expects, so an expected 0 passes only if the load wrote it.
        int16_t ragged = -9;
        ASSERT_EQ(Load(c.contents, &ragged), LoadOk);
        EXPECT_EQ(layout.rowCount, c.rows);
        EXPECT_EQ(layout.columnCount, c.columnCount);
        EXPECT_EQ(ragged, c.ragged);
        // Only the columns listed are compared: the 301-column cases list two or none, and rely on
        // the counts above.
        for (size_t col = 0; col < c.values.size(); ++col)
            EXPECT_EQ(Values(static_cast<int>(col)), c.values[col]) << "column " << col;
    }
}

// With no values the bounds keep their starting points, 999999 and -999999, which gives a range of
// -1999998. A value replaces a bound only by passing it: for 1000000 and 2000000 the minimum stays
// 999999, so the range is 1000001.
TEST_F(LoaderTest, ValueRangeUsesStrictComparisonsAndItsBounds)
{
    struct RangeCase {
        const char* contents;
        float min, max, range;
    };
    const RangeCase cases[] = {
        {"10,20\n30 40\n", 10, 40, 30},
        {"1000000 2000000\n", 999999, 2000000, 1000001},
        {"-1000000 -2000000\n", -2000000, -999999, 1000001},
        {"# nothing\n", 999999, -999999, -1999998},
        {"5 9\n7 6\n", 5, 9, 4},  // all positive: lowered to zero only when drawn
    };
    for (const RangeCase& c : cases) {
        ASSERT_EQ(Load(c.contents), LoadOk) << c.contents;
        EXPECT_EQ(layout.minValue, c.min) << c.contents;
        EXPECT_EQ(layout.maxValue, c.max) << c.contents;
        EXPECT_EQ(layout.valueRange, c.range) << c.contents;
    }
}

TEST_F(LoaderTest, ColumnDefaultsDependOnTheRowCount)
{
    currentKind = ChartKind::Point;
    // Leftover settings that differ from the defaults, so the checks below show that the load
    // resets them.
    columns[0].style = 5;
    columns[0].barWidthPercent = 40;
    columns[1].transposed = 1;
    const struct {
        const char* what;
        std::string contents;
        int16_t lineWidth, pointSize;
    } cases[] = {
        {"50 rows", Rows(50, "1 2"), -2, -1},
        {"51 rows", Rows(51, "1 2"), 0, 0},
        // The defaults follow the rows stored, not the lines the count pass saw.
        {"51 lines, one dropped by a ';'", Rows(50, "1 2") + "3 ;x\n", -2, -1},
    };
    for (const auto& [what, contents, lineWidth, pointSize] : cases) {
        ASSERT_EQ(Load(contents), LoadOk) << what;
        for (int c = 0; c < 2; ++c) {
            const DataColumn& column = columns[static_cast<size_t>(c)];
            EXPECT_EQ(column.lineWidth, lineWidth) << what;
            EXPECT_EQ(column.pointSize, pointSize) << what;
            EXPECT_EQ(column.chartKind, ChartKind::Point);
            EXPECT_EQ(column.style, 0);
            EXPECT_EQ(column.barWidthPercent, 100);
            EXPECT_EQ(column.transposed, 0);
            EXPECT_EQ(column.dataType, 0);
            EXPECT_EQ(GlobalLockCount(column.memHandle), 0) << "blocks are left unlocked";
        }
    }
}

TEST_F(LoaderTest, LimitsOfTheColumnTableAndTheBlocks)
{
    // 400 tokens a row: the table holds 301 columns; the rest is ignored
    // without making the file ragged.
    ASSERT_EQ(Load(Rows(2, Repeat("3 ", 400))), LoadOk);
    EXPECT_EQ(layout.columnCount, 301);
    EXPECT_EQ(Values(300), (Column{3, 3}));

    // Rows after the 16384th are not read by either pass, however they look.
    int16_t ragged = -9;
    // If either extra row were read, "7" would cut the column count to 1 and set the ragged flag,
    // and "8 9 10" would raise the maximum to 10.
    ASSERT_EQ(Load(Rows(kMaxRows, "1 2") + "7\n8 9 10\n", &ragged), LoadOk);
    EXPECT_EQ(layout.rowCount, kMaxRows);
    EXPECT_EQ(layout.columnCount, 2);
    EXPECT_EQ(ragged, 0);
    EXPECT_EQ(layout.maxValue, 2);
}

TEST_F(LoaderTest, AReloadReusesTheRecordsAndFreesTheOldBlocks)
{
    ASSERT_EQ(Load("1 2 3\n"), LoadOk);
    HGLOBAL third = columns[2].memHandle;
    ASSERT_EQ(Load("4 5\n6 7\n"), LoadOk);
    // Three blocks from the first load, less two freed, plus two new ones makes three; without the
    // freeing it would be five.
    EXPECT_EQ(GlobalBlockCount(), 3) << "the third block lies beyond the new document and stays";
    EXPECT_EQ(columns[2].memHandle, third);
    EXPECT_EQ(Values(1), (Column{5, 7}));
    // Frees only the two columns the layout now counts, so the third block is the one that
    // remains.
    FreeColumns(layout, columns);
    EXPECT_EQ(layout.columnCount, 0);
    EXPECT_EQ(columns[0].memHandle, 0);
    EXPECT_EQ(GlobalBlockCount(), 1);
}

TEST_F(LoaderTest, FilesThatCannotBeReadFailWithAnEmptyDocument)
{
    // Fills the document first, so that the zero counts below can come only from the failed load.
    ASSERT_EQ(Load("1 2\n"), LoadOk);
    errno = 0;
    EXPECT_EQ(LoadDataFile(files.path() / "missing.dat", layout, columns), LoadOpenFailed);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(layout.columnCount, 0);
    EXPECT_EQ(layout.rowCount, 0);

    errno = 0;
    EXPECT_EQ(LoadDataFile(files.path(), layout, columns), LoadOpenFailed) << "a folder";
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(ParseDataFile(files.path() / "missing.dat", layout, columns), -1);
}

// A name that leads to another file on the second pass (the file was
// replaced in between): the load fails rather than read another file into
// blocks sized for the first.
TEST_F(LoaderTest, TheParsePassReadsOnlyTheFileTheCountPassRead)
{
    const std::string file = files.Write("data.dat", "1 2\n3 4\n");
    DataFileAccess access;
    ASSERT_EQ(CountDataFile(file, layout, columns, &access), 0);
    ASSERT_TRUE(access.file.has_value());
    ASSERT_EQ(AllocateColumns(layout, columns), 0);
    ASSERT_EQ(LockColumns(layout, columns), 0);
    // The rename replaces the counted file under the same path. Its three columns would not fit
    // the blocks, which were sized for two rows of two.
    std::filesystem::rename(files.Write("other.dat", "9 9 9\n"), file);
    EXPECT_EQ(ParseDataFile(file, layout, columns, &access), -1);
    EXPECT_EQ(access.error, FileError::ChangedWhileRead);
    UnlockColumns(layout, columns);
}

TEST_F(LoaderTest, AllocationFailureFreesTheBlocksAllocatedBefore)
{
    // Each column takes one block, so the first two allocations succeed and must be undone when
    // the third fails.
    FailNthGlobalAlloc(3);
    EXPECT_EQ(Load("1 2 3 4\n"), LoadNoMemory);
    EXPECT_EQ(layout.columnCount, 4) << "the caller empties the document";
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(columns[static_cast<size_t>(c)].memHandle, 0) << c;
    EXPECT_EQ(GlobalBlockCount(), 0);
}

TEST_F(LoaderTest, LockFailureUnlocksTheBlocksLockedBefore)
{
    // All four blocks exist by the time locking starts; the first two are locked when the third
    // fails, and every lock count must be back at zero.
    FailNthGlobalLock(3);
    EXPECT_EQ(Load("1 2 3 4\n"), LoadLockFailed);
    EXPECT_EQ(GlobalBlockCount(), 4) << "the blocks stay allocated";
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(GlobalLockCount(columns[static_cast<size_t>(c)].memHandle), 0) << c;
}

}  // namespace
