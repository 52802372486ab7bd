// Recording straight into a file: the file holds exactly the bytes that a
// memory recording saved with SaveMetaFileFile holds, its handle plays back
// from the file, and a recording that cannot be written leaves no file.

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>

#include <sys/resource.h>

#include "platform/gdi/gdi_diagnostics.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/metafile/metafile_dump.h"
#include "platform/kernel/file_errors.h"
#include "tests/gdi/canvas.h"
#include "tests/gdi/scene.h"
#include "tests/support/program_state.h"

namespace fs = std::filesystem;

namespace {

using Drawing = std::function<void(HDC)>;

std::vector<uint8_t> FileBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

uint16_t WordAt(const std::vector<uint8_t>& bytes, std::size_t index)
{
    return static_cast<uint16_t>(bytes[2 * index] | bytes[2 * index + 1] << 8);
}

// Many small records: more than one buffer of the recorder (and a word
// count past 16 bits), so the file is written in several pieces.
void ManyBars(HDC dc, int count)
{
    SetWindowExt(dc, 1920, 1080);
    for (int i = 0; i < count; ++i) {
        const HBRUSH brush = CreateSolidBrush(RGB(i & 0xFF, 0, 0));
        SelectObject(dc, brush);
        const auto x = static_cast<int16_t>(i % 1900);
        Rectangle(dc, x, 100, static_cast<int16_t>(x + 3), static_cast<int16_t>(200 + i % 700));
        DeleteObject(brush);
    }
}

// The longest record there is: a polygon of the most points a record takes.
void LongestPolygon(HDC dc)
{
    SetWindowExt(dc, 640, 480);
    std::vector<POINT> points(static_cast<std::size_t>(INT16_MAX));
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = POINT{static_cast<int16_t>(i % 640), static_cast<int16_t>((i * 7) % 480)};
    Polygon(dc, points);
}

HMETAFILE RecordInMemory(const Drawing& draw)
{
    const HDC dc = CreateMetaFile(nullptr);
    draw(dc);
    return CloseMetaFile(dc);
}

HMETAFILE RecordIntoFile(const Drawing& draw, const fs::path& path)
{
    const HDC dc = CreateMetaFile(path.c_str());
    if (!dc) return HMETAFILE{};
    draw(dc);
    return CloseMetaFile(dc);
}

struct DrawingCase {
    const char* name;
    Drawing draw;
    POINT box;  // the placeable header's right and bottom
};

const DrawingCase kDrawings[] = {
    {"scene", gdi_test::DrawScene, {64, 48}},
    {"nothing drawn", [](HDC) {}, {0, 0}},
    {"extent set late and twice",
     [](HDC dc) {
         Rectangle(dc, 1, 2, 3, 4);
         SetWindowExt(dc, 100, 50);
         Ellipse(dc, 5, 6, 7, 8);
         SetWindowExt(dc, 800, 600);
     },
     {800, 600}},
    {"many buffers", [](HDC dc) { ManyBars(dc, 40000); }, {1920, 1080}},
    {"longest record", LongestPolygon, {640, 480}},
};

class FileRecording : public testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(GdiLiveDeviceContextCount(), contextsBefore_); }

    TemporaryFolder folder_;
    std::size_t contextsBefore_ = GdiLiveDeviceContextCount();
};

TEST_F(FileRecording, WritesTheBytesOfTheSavedMemoryRecording)
{
    for (const DrawingCase& entry : kDrawings) {
        SCOPED_TRACE(entry.name);
        const fs::path saved = folder_.path() / "saved.wmf", streamed = folder_.path() / "streamed.wmf";
        const HMETAFILE memory = RecordInMemory(entry.draw);
        ASSERT_TRUE(SaveMetaFileFile(memory, saved));
        const HMETAFILE file = RecordIntoFile(entry.draw, streamed);
        ASSERT_TRUE(file);

        const std::vector<uint8_t> bytes = FileBytes(streamed);
        EXPECT_TRUE(bytes == FileBytes(saved)) << bytes.size() << " bytes against " << fs::file_size(saved);
        ASSERT_GE(bytes.size(), 22u + 18u);
        EXPECT_EQ(WordAt(bytes, 5), entry.box.x);
        EXPECT_EQ(WordAt(bytes, 6), entry.box.y);
        EXPECT_EQ(WordAt(bytes, 11 + 3) | WordAt(bytes, 11 + 4) << 16, (bytes.size() - 22) / 2);
        // The handle reads the file: the same records, bytes and extent.
        EXPECT_EQ(GetMetaFileBytes(file), GetMetaFileBytes(memory));
        EXPECT_EQ(GetMetaFileWindowExt(file), GetMetaFileWindowExt(memory));
        DeleteMetaFile(memory);
        EXPECT_TRUE(DeleteMetaFile(file));
        EXPECT_TRUE(fs::exists(streamed));  // the file outlives its handle
    }
}

TEST_F(FileRecording, PlaysBackFromTheFile)
{
    const fs::path path = folder_.path() / "scene.wmf";
    const HMETAFILE file = RecordIntoFile(gdi_test::DrawScene, path);
    ASSERT_TRUE(file);
    gdi_test::Canvas direct(64, 48), played(64, 48);
    gdi_test::DrawScene(direct.dc());
    ASSERT_TRUE(PlayMetaFile(played.dc(), file));
    EXPECT_EQ(played.image(), direct.image());
    EXPECT_NE(DescribeMetaFile(file).find("POLYGON 40,30 60,30 44,44 50,24 56,44\n"), std::string::npos);
    DeleteMetaFile(file);
}

TEST_F(FileRecording, APathThatCannotBeWrittenGivesNoContext)
{
    const fs::path cases[] = {
        folder_.path() / "missing folder" / "chart.wmf",
        folder_.path(),  // a folder
        "/dev/null",     // not a regular file: neither patched nor removed
    };
    for (const fs::path& path : cases) {
        SCOPED_TRACE(path.string());
        EXPECT_FALSE(CreateMetaFile(path.c_str()));
    }
    EXPECT_TRUE(fs::exists("/dev/null"));
    EXPECT_TRUE(fs::is_empty(folder_.path()));
}

// Lets files grow to `bytes` only, as a full disk would; a write past it
// fails (with the signal that would end the process ignored).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

TEST_F(FileRecording, AFailedWriteGivesNoMetafileAndRemovesTheFile)
{
    const struct {
        const char* name;
        int bars;
    } cases[] = {
        {"fails while recording", 40000},
        {"fails when the last buffer is written at close", 500},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const fs::path path = folder_.path() / "full.wmf";
        const std::size_t objects = GdiLiveObjectCount();
        HMETAFILE file;
        {
            const FileSizeLimit diskFull(4096);
            file = RecordIntoFile([&](HDC dc) { ManyBars(dc, entry.bars); }, path);
        }
        EXPECT_FALSE(file);
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(GdiLiveObjectCount(), objects);
    }
}

// Each way a file recording fails names its cause, as the export command
// reports it.
TEST_F(FileRecording, AFailedRecordingSaysWhy)
{
    const struct {
        const char* name;
        fs::path path;
        std::error_code expected;
    } cannotStart[] = {
        {"missing folder", folder_.path() / "missing folder" / "chart.wmf",
         std::error_code(ENOENT, std::system_category())},
        {"a folder", folder_.path(), FileError::NotRegularFile},
        {"a device", "/dev/null", FileError::NotRegularFile},
    };
    for (const auto& entry : cannotStart) {
        SCOPED_TRACE(entry.name);
        std::error_code error;
        EXPECT_FALSE(CreateMetaFile(entry.path.c_str(), error));
        EXPECT_EQ(error, entry.expected);
    }

    const fs::path path = folder_.path() / "full.wmf";
    std::error_code error;
    const HDC dc = CreateMetaFile(path.c_str(), error);
    ASSERT_TRUE(dc);
    EXPECT_FALSE(error);
    {
        const FileSizeLimit diskFull(4096);
        ManyBars(dc, 40000);
        EXPECT_FALSE(CloseMetaFile(dc, error));
    }
    EXPECT_EQ(error, std::errc::file_too_large);
    EXPECT_FALSE(CloseMetaFile(dc, error)) << "a closed context";
    EXPECT_EQ(error, std::errc::bad_file_descriptor);
}

}  // namespace
