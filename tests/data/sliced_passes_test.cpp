// The passes over slices on several threads against the line-by-line
// reading: over files of every kind of line the loader meets, cut into
// slices and chunks far smaller than a real load uses, so that slice and
// chunk boundaries fall next to every such line, the documents must be the
// same to the bit.

#include "data/loader.h"
#include "data/data_state.h"
#include "data/sliced_passes.h"

#include "tests/support/layer_state.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Loaded {
    LoadResult result;
    int16_t ragged;
    int16_t rows;
    int16_t columnCount;
    float minValue, maxValue, valueRange;
    std::vector<std::vector<float>> values;
};

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string Numbers(int rows, int perRow, int seed)
{
    std::string text;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < perRow; ++c)
            text += std::to_string((r * 37 + c * 11 + seed) % 2000 - 700) + (c % 3 == 0 ? ".25" : "") + " ";
        text += "\n";
    }
    return text;
}

struct Corpus {
    const char* name;
    std::string contents;
};

std::vector<Corpus> Corpora()
{
    const std::string longLine = Numbers(1, 900, 5);  // about 3900 characters: pieces of 2045
    std::string pastTheRowLimit = Numbers(kMaxRows + 200, 3, 1);
    pastTheRowLimit += "1 2\n";  // fewer tokens past the limit: no part of the count
    std::string ragged = Numbers(300, 6, 2) + "1 2 3 4\n" + Numbers(300, 5, 3) + "9 9 9 9 9 9 9\n";
    std::string dropped;
    for (int r = 0; r < 600; ++r)
        dropped += r % 7 == 3 ? "1 ;x 2\n" : r % 11 == 0 ? "4 5 6 ;late\n" : std::to_string(r) + " 2 3\n";
    dropped += "8 ;last 9\n";
    std::string controls = Numbers(200, 4, 4);
    controls += std::string("1 2 3 4\0 5 6\n", 13) + "  # a comment\n\n\t ,\n" + "7,8,,9 10\r\n";
    controls += Numbers(200, 4, 6) + "\x1a" + Numbers(50, 4, 7);
    return {
        {"short rows, comments and blank lines", "# head\n\n1 2\n3,4 # tail\n\n5 6\n"},
        {"many rows", Numbers(3000, 8, 0)},
        {"rows past the row limit", pastTheRowLimit},
        {"ragged rows", ragged},
        {"rows dropped by a semicolon", dropped},
        {"NUL bytes, CR LF and a Ctrl+Z", controls},
        {"long lines read in pieces", Numbers(40, 4, 8) + longLine + Numbers(40, 4, 9) + longLine + longLine},
        {"a line longer than a chunk", Numbers(20, 3, 1) + Numbers(1, 3000, 2) + Numbers(20, 3, 3)},
        {"no newline at the end", Numbers(500, 3, 4) + "1 2 3"},
        {"only comments", "# nothing\n\n   \n# more\n"},
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBF" + Numbers(700, 5, 5)},
        // Megabytes: read in parts side by side, a Ctrl+Z in a later one.
        {"megabytes, a Ctrl+Z late", Numbers(9000, 60, 6) + "\x1a" + Numbers(100, 60, 7)},
    };
}

class SlicedPasses : public testing::Test {
protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override
    {
        ResetDataState();
        ResetProgramState();
    }

    Loaded Load(const std::string& path)
    {
        Loaded loaded{};
        loaded.result = LoadDataFile(path, layout, columns, &loaded.ragged);
        loaded.rows = layout.rowCount;
        loaded.columnCount = layout.columnCount;
        loaded.minValue = layout.minValue;
        loaded.maxValue = layout.maxValue;
        loaded.valueRange = layout.valueRange;
        if (loaded.result == LoadOk && LockColumns(layout, columns) == 0) {
            for (int c = 0; c < layout.columnCount; ++c)
                loaded.values.emplace_back(columns[c].values, columns[c].values + layout.rowCount);
            UnlockColumns(layout, columns);
        }
        return loaded;
    }

    TemporaryFolder files;
};

TEST_F(SlicedPasses, LoadWhatTheLinesReadOneAfterTheOtherLoad)
{
    struct Cut {
        std::size_t sliceBytes;
        std::size_t chunkBytes;
    };
    for (const Corpus& corpus : Corpora()) {
        SCOPED_TRACE(corpus.name);
        const std::string path = files.Write("data.dat", corpus.contents);
        LoaderThreads = LoaderThreading{1};
        const Loaded expected = Load(path);
        for (const Cut cut : {Cut{1, 4096}, Cut{700, 5000}, Cut{1, std::size_t{16} << 20},
                              Cut{1, (std::size_t{3} << 20) + 7}}) {
            SCOPED_TRACE("slices of " + std::to_string(cut.sliceBytes) + ", chunks of " +
                         std::to_string(cut.chunkBytes));
            LoaderThreads = LoaderThreading{3, cut.sliceBytes, cut.chunkBytes};
            const Loaded sliced = Load(path);
            EXPECT_EQ(sliced.result, expected.result);
            EXPECT_EQ(sliced.ragged, expected.ragged);
            EXPECT_EQ(sliced.rows, expected.rows);
            EXPECT_EQ(sliced.columnCount, expected.columnCount);
            EXPECT_TRUE(SameBits(sliced.minValue, expected.minValue));
            EXPECT_TRUE(SameBits(sliced.maxValue, expected.maxValue));
            EXPECT_TRUE(SameBits(sliced.valueRange, expected.valueRange));
            ASSERT_EQ(sliced.values.size(), expected.values.size());
            for (std::size_t c = 0; c < expected.values.size(); ++c)
                for (std::size_t r = 0; r < expected.values[c].size(); ++r)
                    ASSERT_TRUE(SameBits(sliced.values[c][r], expected.values[c][r])) << "column " << c << " row " << r;
        }
    }
}

// The line-by-line reading itself, on two of the corpora, so that the
// comparison above has something to hold on to.
TEST_F(SlicedPasses, TheLineByLineReadingKeepsTheRowLimitAndDropsSemicolonRows)
{
    LoaderThreads = LoaderThreading{1};
    const std::vector<Corpus> corpora = Corpora();
    Loaded past = Load(files.Write("past.dat", corpora[2].contents));
    EXPECT_EQ(past.rows, kMaxRows);
    EXPECT_EQ(past.columnCount, 3);
    EXPECT_EQ(past.ragged, 0);
    Loaded dropped = Load(files.Write("dropped.dat", corpora[4].contents));
    EXPECT_EQ(dropped.columnCount, 3);
    EXPECT_EQ(dropped.rows, 601 - 87);  // 87 of the 601 lines hold a ";" among their first three tokens
}

}  // namespace
