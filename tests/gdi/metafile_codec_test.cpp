// The metafile codec: the parameter words of every record kind in both
// directions, and decoding words that do not hold a record's layout.

#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/metafile/metafile_codec.h"
#include "tests/gdi/metafile_stream.h"
#include "tests/gdi/record_printing.h"

namespace {

using namespace gdi::wmf;

const POINT kTriangle[] = {{0, 0}, {10, -1}, {5, -7}};

struct LayoutCase {
    const char* name;
    uint16_t function;
    MetaRecord record;
    std::vector<uint16_t> params;
    // The words the decoder needs, when fewer than all: a region is read by
    // its bounding box.
    std::size_t required = params.size();
    friend void PrintTo(const LayoutCase& layout, std::ostream* out) { *out << layout.name; }
};

// The words as other readers expect them: boxes from the last corner
// coordinate to the first, single points y first, colours low word first.
const LayoutCase kLayouts[] = {
    {"window extent", META_SETWINDOWEXT, meta::SetWindowExt{{640, 480}}, {480, 640}},
    {"pen", META_CREATEPENINDIRECT, meta::CreatePenIndirect{{PS_SOLID, {2, 3}, 0x00ABCDEF}},
     {0, 2, 3, 0xCDEF, 0x00AB}},
    {"brush", META_CREATEBRUSHINDIRECT, meta::CreateBrushIndirect{{BS_SOLID, 0x00C0C0C0, 7}},
     {0, 0xC0C0, 0x00C0, 7}},
    {"region", META_CREATEREGION, meta::CreateRegion{{10, 20, 40, 30}},
     {0, 6, 0, 0, 34, 1, 2, 10, 20, 40, 30, 2, 20, 30, 10, 40, 2}, 11},
    {"empty region", META_CREATEREGION, meta::CreateRegion{{}}, {0, 6, 0, 0, 22, 0, 0, 0, 0, 0, 0}},
    {"select object", META_SELECTOBJECT, meta::SelectObject{3}, {3}},
    {"select clip region", META_SELECTCLIPREGION, meta::SelectClipRegion{4}, {4}},
    {"delete object", META_DELETEOBJECT, meta::DeleteObject{5}, {5}},
    {"save", META_SAVEDC, meta::SaveDC{}, {}},
    {"restore the latest", META_RESTOREDC, meta::RestoreDC{-1}, {0xFFFF}},
    {"restore the second", META_RESTOREDC, meta::RestoreDC{2}, {2}},
    {"intersect", META_INTERSECTCLIPRECT, meta::IntersectClipRect{{97, 47, 144, 201}}, {201, 144, 47, 97}},
    {"move", META_MOVETO, meta::MoveTo{{1, -2}}, {0xFFFE, 1}},
    {"line", META_LINETO, meta::LineTo{{30, -4}}, {0xFFFC, 30}},
    {"rectangle", META_RECTANGLE, meta::Rectangle{{5, 8, 11, 21}}, {21, 11, 8, 5}},
    {"ellipse", META_ELLIPSE, meta::Ellipse{{10, 30, 4, 20}}, {20, 4, 30, 10}},
    {"polygon", META_POLYGON, meta::Polygon{kTriangle}, {3, 0, 0, 10, 0xFFFF, 5, 0xFFF9}},
    {"polyline", META_POLYLINE, meta::Polyline{std::span(kTriangle).first(2)}, {2, 0, 0, 10, 0xFFFF}},
    {"empty polygon", META_POLYGON, meta::Polygon{}, {0}},
};

std::vector<uint16_t> Encoded(const MetaRecord& record)
{
    return std::visit(
        [](const auto& kind) {
            std::vector<uint16_t> words;
            if constexpr (requires(ParamWriter& out) { Encode(kind, out); }) {
                words.resize(ParamWords(kind));
                ParamWriter out(words);
                Encode(kind, out);
            }
            return words;
        },
        record);
}

class RecordLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(RecordLayout, EncodesToItsWordsAndDecodesBack)
{
    const LayoutCase& layout = GetParam();
    EXPECT_EQ(Encoded(layout.record), layout.params);
    std::vector<POINT> points;
    EXPECT_EQ(Decode(Record{layout.function, layout.params}, points), layout.record);
}

// Every word short of the layout: a malformed record, never a read past
// the words.
TEST_P(RecordLayout, ARecordCutShortIsMalformed)
{
    const LayoutCase& layout = GetParam();
    std::vector<POINT> points;
    for (std::size_t size = 0; size < layout.required; ++size) {
        // A copy of exactly that size, so that a read past it is caught.
        const std::vector<uint16_t> cut(layout.params.begin(), layout.params.begin() + static_cast<long>(size));
        EXPECT_EQ(Decode(Record{layout.function, cut}, points), MetaRecord{meta::MalformedRecord{layout.function}})
            << size << " words";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, RecordLayout, testing::ValuesIn(kLayouts),
                         [](const auto& testInfo) {
                             std::string name;
                             for (const char* c = testInfo.param.name; *c; ++c)
                                 if (*c != ' ') name += *c;
                             return name;
                         });

TEST(MetafileCodec, RecordsOfOtherKindsAndExtraWordsAreRead)
{
    std::vector<POINT> points;
    auto decoded = [&points](uint16_t function, const std::vector<uint16_t>& params) {
        return Decode(Record{function, params}, points);
    };
    const std::vector<uint16_t> words = {1, 2, 3};
    EXPECT_EQ(decoded(0x0201, words), (MetaRecord{meta::UnknownRecord{0x0201, words}}));
    // Words after the layout are not the record's: a rectangle is its first four.
    EXPECT_EQ(decoded(META_RECTANGLE, {21, 11, 8, 5, 99}), (MetaRecord{meta::Rectangle{{5, 8, 11, 21}}}));
    // A point count beyond the words.
    EXPECT_EQ(decoded(META_POLYGON, {0xFFFF, 1, 2}), (MetaRecord{meta::MalformedRecord{META_POLYGON}}));
    // A region of scans reads as its bounding box, one without as empty.
    EXPECT_EQ(decoded(META_CREATEREGION, {0, 6, 0, 0, 22, 0, 0, 1, 2, 3, 4}), (MetaRecord{meta::CreateRegion{{}}}));
}

TEST(MetafileCodec, DecodesAWholeStreamIntoRecordsThatOutliveTheWords)
{
    RecordList list;
    {
        const std::vector<uint16_t> words = gdi_test::MetafileWords({{META_POLYGON, {2, 1, 2, 3, 4}},
                                                    {META_POLYLINE, {2, 5, 6, 7, 8}},
                                                    {META_SAVEDC, {}},
                                                    {META_RECTANGLE, {4, 3}}});
        list = DecodeRecords(words);
    }
    const POINT first[] = {{1, 2}, {3, 4}};
    const POINT second[] = {{5, 6}, {7, 8}};
    const std::vector<MetaRecord> expected = {meta::Polygon{first}, meta::Polyline{second}, meta::SaveDC{},
                                              meta::MalformedRecord{META_RECTANGLE}};
    EXPECT_EQ(list.records, expected);
    EXPECT_FALSE(list.malformed);

    // Moved, the point lists stay where the records view them.
    const RecordList moved = std::move(list);
    EXPECT_EQ(moved.records, expected);
}

TEST(MetafileCodec, AStreamThatStopsEarlyIsMalformedAfterTheRecordsBefore)
{
    std::vector<uint16_t> words = gdi_test::MetafileWords({{META_SAVEDC, {}}, {META_MOVETO, {2, 1}}}, false);
    words.insert(words.end(), {40, 0, META_LINETO, 1});  // a size past the end
    const RecordList list = DecodeRecords(words);
    EXPECT_EQ(list.records, (std::vector<MetaRecord>{meta::SaveDC{}, meta::MoveTo{{1, 2}}}));
    EXPECT_TRUE(list.malformed);
}

}  // namespace
