// The PNG deflater takes its rows a stretch at a time and lets them go as
// it codes: the stream must be the one it makes with every row in hand at
// once, whatever the stretch and however long a run or far a repeat goes
// past its edges, and it must inflate to the rows.

#include "platform/gdi/byte_sink.h"
#include "platform/gdi/png/row_deflater.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using gdi::png::DeflateRows;
using gdi::png::RowShape;

struct StreamCase {
    const char* name;
    std::size_t rowBytes;
    std::size_t rows;
    std::size_t pixelBytes;
    std::function<std::vector<uint8_t>(std::size_t size)> bytes;
};

void PrintTo(const StreamCase& c, std::ostream* out) { *out << c.name; }

// Zeros with a byte set now and then: runs far longer than any stretch.
std::vector<uint8_t> RareChanges(std::size_t size)
{
    std::vector<uint8_t> bytes(size, 0);
    for (std::size_t at = 777; at < size; at += 150001) bytes[at] = 9;
    return bytes;
}

// Runs of a repeated pixel, of lengths around what a code can say (258
// and one and two past it), and a few literals between.
std::vector<uint8_t> PixelRuns(std::size_t size)
{
    std::vector<uint8_t> bytes(size);
    std::mt19937 random(7);
    const std::size_t lengths[] = {258, 259, 260, 516, 517, 5000, 3, 4, 1, 2};
    for (std::size_t at = 0; at < size;) {
        const std::size_t length = lengths[random() % std::size(lengths)] * 3;
        const uint8_t pixel[3] = {static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                                  static_cast<uint8_t>(random())};
        for (std::size_t i = 0; i < length && at < size; ++i, ++at) bytes[at] = pixel[i % 3];
    }
    return bytes;
}

// A row pattern (a grid line's dashes) that comes again rows later, with
// noise between: repeats from far back, reaching over stretch edges.
std::vector<uint8_t> FarRepeats(std::size_t size)
{
    std::vector<uint8_t> bytes(size);
    std::mt19937 random(11);
    std::vector<uint8_t> pattern(300);
    for (uint8_t& b : pattern) b = static_cast<uint8_t>(random() % 4);
    for (std::size_t at = 0; at < size; ++at)
        bytes[at] = at % 2000 < 300 ? pattern[at % 2000] : static_cast<uint8_t>(random() % 3 == 0 ? random() : 0);
    return bytes;
}

// Noise: literals, short runs.
std::vector<uint8_t> Texture(std::size_t size)
{
    std::vector<uint8_t> bytes(size);
    std::mt19937 random(3);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random() % 5);
    return bytes;
}

// One value to the very end: the run reaches the end of the rows.
std::vector<uint8_t> AllOneValue(std::size_t size) { return std::vector<uint8_t>(size, 0); }

class RowsInOrder final : public gdi::png::FilteredRowSource {
public:
    RowsInOrder(const std::vector<uint8_t>& bytes, std::size_t rowBytes) : bytes_(bytes), rowBytes_(rowBytes) {}
    void nextRow(uint8_t* to) override
    {
        std::memcpy(to, bytes_.data() + next_, rowBytes_);
        next_ += rowBytes_;
    }

private:
    const std::vector<uint8_t>& bytes_;
    std::size_t rowBytes_;
    std::size_t next_ = 0;
};

std::string Inflated(const std::string& stream, std::size_t size)
{
    QByteArray sized(4, '\0');
    for (int i = 0; i < 4; ++i) sized[i] = static_cast<char>(size >> (24 - 8 * i));
    sized.append(stream.data(), static_cast<qsizetype>(stream.size()));
    const QByteArray inflated = qUncompress(sized);
    return std::string(inflated.constData(), static_cast<std::size_t>(inflated.size()));
}

class StreamedRows : public testing::TestWithParam<StreamCase> {};

TEST_P(StreamedRows, MakeTheStreamOfAllRowsInHandWhateverTheStretch)
{
    const StreamCase& c = GetParam();
    const std::vector<uint8_t> bytes = c.bytes(c.rowBytes * c.rows);
    const std::string whole = DeflateRows(bytes, c.pixelBytes);
    ASSERT_EQ(Inflated(whole, bytes.size()), std::string(bytes.begin(), bytes.end()));
    for (const std::size_t stretch : {std::size_t{524}, std::size_t{1000}, std::size_t{4097}, gdi::png::kDefaultStretch}) {
        RowsInOrder rows(bytes, c.rowBytes);
        std::string streamed;
        gdi::StringSink out(streamed);
        ASSERT_TRUE(DeflateRows(rows, RowShape{c.rowBytes, c.rows, c.pixelBytes}, out, stretch));
        EXPECT_TRUE(streamed == whole) << "stretch " << stretch << ": " << streamed.size() << " bytes against "
                                       << whole.size();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StreamedRows,
    testing::Values(StreamCase{"RunsFarLongerThanAStretch", 1001, 3000, 1, RareChanges},
                    StreamCase{"RunsOfPixels", 3 * 701, 400, 3, PixelRuns},
                    StreamCase{"RepeatsFromFarBack", 997, 300, 1, FarRepeats},
                    StreamCase{"Texture", 641, 200, 3, Texture},
                    StreamCase{"ARunToTheEnd", 4099, 700, 1, AllOneValue},
                    StreamCase{"OneShortRow", 5, 1, 1, Texture}),
    [](const testing::TestParamInfo<StreamCase>& tested) { return std::string(tested.param.name); });

// A write that fails stops the stream: nothing more is asked of the sink.
TEST(StreamedRowsOut, StopAtTheFirstFailedWrite)
{
    class FailingSink final : public gdi::ByteSink {
    public:
        bool write(std::string_view) override
        {
            ++writes;
            return false;
        }
        int writes = 0;
    };
    const std::vector<uint8_t> bytes = Texture(2000 * 500);
    RowsInOrder rows(bytes, 2000);
    FailingSink out;
    EXPECT_FALSE(DeflateRows(rows, RowShape{2000, 500, 1}, out, 524));
    EXPECT_EQ(out.writes, 1);
}

}  // namespace
