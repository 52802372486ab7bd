// A data file with holes (ranges the file system keeps no data for) loads
// exactly as the same file with every NUL written: the batch program's
// --info and --export give the same bytes for both, with the loader on
// one thread (the lines one after the other) and on all of them (slices,
// parts read side by side), and a terabyte of holes loads at all.

#include "tests/support/outside_programs.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr off_t kBlock = 4096;  // the file systems' block: holes are whole blocks

// Text written at an offset of the file; the rest of the file is NULs.
struct Piece {
    off_t at;
    std::string text;
};

struct SparseCase {
    const char* name;
    std::vector<Piece> pieces;
    off_t length;
    int rows;  // what --info says: shows the case tests what its name says
};

std::string Repeated(std::string_view text, int times)
{
    std::string all;
    for (int k = 0; k < times; ++k)
        all += text;
    return all;
}

// The file with only its pieces written: the blocks between them are holes.
void WriteSparse(const fs::path& path, const SparseCase& c)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path;
    for (const Piece& piece : c.pieces)
        ASSERT_EQ(::pwrite(fd, piece.text.data(), piece.text.size(), piece.at), static_cast<ssize_t>(piece.text.size()));
    ASSERT_EQ(::ftruncate(fd, c.length), 0);
    ASSERT_EQ(::close(fd), 0);
}

// The same bytes, every NUL written.
void WriteDense(const fs::path& path, const SparseCase& c)
{
    std::string bytes(static_cast<size_t>(c.length), '\0');
    for (const Piece& piece : c.pieces)
        bytes.replace(static_cast<size_t>(piece.at), piece.text.size(), piece.text);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ASSERT_EQ(::close(fd), 0);
}

bool HasHoles(const fs::path& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && status.st_blocks * 512 < status.st_size;
}

struct Finished {
    int status;
    std::string out;
    std::string err;
};

// vantrel with the arguments, run in the folder (so that the data file's
// name in a warning is the same for both files); on one processor when
// `oneThread`.
Finished VantrelIn(const fs::path& folder, const std::string& arguments, bool oneThread = false)
{
    const fs::path out = folder / "out.txt";
    const fs::path err = folder / "err.txt";
    const std::string command = "cd " + ShellQuoted(folder.string()) + " && " + (oneThread ? "taskset -c 0 " : "") +
                                "timeout 300 " + VANTREL_EXECUTABLE + " " + arguments + " >" + out.string() + " 2>" +
                                err.string();
    const int status = std::system(command.c_str());
    return {WEXITSTATUS(status), ReadWholeFile(out), ReadWholeFile(err)};
}

// Rows in blocks of their own: a hole starts at the start of a line.
const std::string kBlockOfRows = Repeated("1 2\n", kBlock / 4);

// A block that ends in the open line `tail`, rows before it.
std::string BlockEndingIn(const std::string& tail)
{
    std::string rows = Repeated("1 2 3\n", static_cast<int>((kBlock - tail.size()) / 6));
    rows += Repeated("#", static_cast<int>(kBlock - tail.size() - rows.size() - 1)) + "\n";
    return rows + tail;
}

// Comment lines with a row now and then: a megabyte holds 160 rows.
std::string CommentedRows(int megabytes, int seed)
{
    std::string text;
    const std::string comment = "# " + Repeated("x", 60) + "\n";
    while (text.size() < static_cast<size_t>(megabytes) << 20) {
        text += Repeated(comment, 100);
        text += std::to_string(seed % 89) + " " + std::to_string(seed % 7) + "\n";
        ++seed;
    }
    return text;
}

std::vector<SparseCase> Cases()
{
    const std::string piece2039 = Repeated("7 ", 1019) + "7";  // 2039 + 4096 NULs: a multiple of 2045
    return {
        // The hole's NULs end a line piece exactly: the text after it is a row.
        {"HoleEndsAPieceExactly", {{0, BlockEndingIn(piece2039)}, {2 * kBlock, "9 9 9\n1 2 3\n"}}, 3 * kBlock, 345},
        // A hole inside a line: the rest of its piece, the next line's start
        // included, is no row and no number written with a decimal comma.
        {"HoleInsideALine", {{0, BlockEndingIn("12")}, {2 * kBlock, "34 1,5 2,5\n7 8 9\n"}}, 3 * kBlock, 684},
        {"FileStartsWithAHole", {{2 * kBlock, "1 2\n3 4\n"}}, 3 * kBlock, 1},
        {"FileEndsInAHole", {{0, "1 2\n3 4\n5 6"}}, 5 * kBlock, 3},
        // 2045 blocks of NULs: a whole number of pieces.
        {"HoleOfWholePieces", {{0, BlockEndingIn("5 6 7")}, {2046 * kBlock, "1 2 3\n4 5 6\n"}}, 2047 * kBlock, 683},
        {"HolesBetweenMoreRowsThanADocumentKeeps",
         [] {
             std::vector<Piece> pieces;
             for (off_t k = 0; k < 20; ++k)
                 pieces.push_back({2 * k * kBlock, kBlockOfRows});
             return pieces;
         }(),
         40 * kBlock, 16384},
        // Megabytes of data between holes of many sizes: the text comes in
        // chunks, read in parts side by side.
        {"LargeFileReadInParts",
         {{0, CommentedRows(2, 0)}, {(3 << 20) + 3 * kBlock, CommentedRows(3, 5)}, {(7 << 20) + 341 * kBlock, CommentedRows(2, 9)}},
         (10 << 20) + 400 * kBlock, 1165},
    };
}

class SparseDataTest : public ::testing::TestWithParam<SparseCase> {
protected:
    void SetUp() override
    {
        fs::create_directory(sparse.path() / "f");
        fs::create_directory(dense.path() / "f");
        WriteSparse(sparse.path() / "f" / "data.dat", GetParam());
        WriteDense(dense.path() / "f" / "data.dat", GetParam());
        if (!HasHoles(sparse.path() / "f" / "data.dat"))
            GTEST_SKIP() << "the temporary folder's file system keeps no holes";
    }

    TemporaryConfigHome home;
    TemporaryFolder sparse;
    TemporaryFolder dense;
};

TEST_P(SparseDataTest, LoadsAsTheSameFileWithEveryNulWritten)
{
    for (const bool oneThread : {false, true}) {
        SCOPED_TRACE(oneThread ? "one thread" : "all threads");
        const Finished fromDense = VantrelIn(dense.path() / "f", "--info data.dat", oneThread);
        const Finished fromSparse = VantrelIn(sparse.path() / "f", "--info data.dat", oneThread);
        ASSERT_EQ(fromDense.status, 0) << fromDense.err;
        EXPECT_NE(fromDense.out.find("rows " + std::to_string(GetParam().rows) + "\n"), std::string::npos)
            << fromDense.out;
        EXPECT_EQ(fromSparse.status, fromDense.status);
        EXPECT_EQ(fromSparse.out, fromDense.out);
        EXPECT_EQ(fromSparse.err, fromDense.err);
    }
    for (const char* format : {"png", "wmf"}) {
        const std::string arguments = std::string("--export chart.") + format + " data.dat";
        ASSERT_EQ(VantrelIn(dense.path() / "f", arguments).status, 0);
        ASSERT_EQ(VantrelIn(sparse.path() / "f", arguments).status, 0);
        EXPECT_EQ(ReadWholeFile(sparse.path() / "f" / (std::string("chart.") + format)),
                  ReadWholeFile(dense.path() / "f" / (std::string("chart.") + format)))
            << format;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SparseDataTest, ::testing::ValuesIn(Cases()),
                         [](const auto& test) { return std::string(test.param.name); });

// A terabyte of holes with three short pieces of rows: each piece starts
// with a newline, which ends the line piece the hole's NULs leave open, so
// the rows are those of the pieces. The load must end (it read the holes
// for hours); no time is asserted.
TEST(SparseTerabyteTest, LoadsItsRowsAndEnds)
{
    TemporaryConfigHome home;
    TemporaryFolder folder;
    const fs::path data = folder.path() / "huge.dat";
    constexpr off_t kTerabyte = off_t{1} << 40;
    const std::vector<Piece> pieces = {{0, "1 2 3\n"}, {kTerabyte / 2, "\n4 5 6\n"}, {kTerabyte - kBlock, "\n7 8 9\n"}};
    {
        const int fd = ::open(data.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        const bool made = ::ftruncate(fd, kTerabyte) == 0;
        for (const Piece& piece : pieces) {
            if (made) {
                ASSERT_EQ(::pwrite(fd, piece.text.data(), piece.text.size(), piece.at),
                          static_cast<ssize_t>(piece.text.size()));
            }
        }
        ::close(fd);
        if (!made || !HasHoles(data))
            GTEST_SKIP() << "the temporary folder's file system refuses a sparse file of a terabyte";
    }
    const Finished info = VantrelIn(folder.path(), "--info huge.dat");
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(info.out, "rows 3\ncolumns 3\nragged 0\nmin 1\nmax 9\nrange 8\n"
                        "column 0 min 1 max 7 sum 12\ncolumn 1 min 2 max 8 sum 15\ncolumn 2 min 3 max 9 sum 18\n");
    EXPECT_EQ(info.err, "");
}

}  // namespace
