// The metafile recorder: the exact record stream of short drawings, object
// slots, stock objects, the header and the placeable file header, and
// reading recordings back.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_diagnostics.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/metafile/metafile_dump.h"
#include "tests/gdi/record_printing.h"

namespace {

// Records what `draw` does into a fresh recording and returns its dump.
template <class Draw>
std::string Recorded(Draw draw)
{
    // `draw` must leave the context open, because CloseMetaFile ends it here and turns it into the
    // recording. The dump is a string of its own, so the recording can be deleted before it is
    // returned.
    const HDC dc = CreateMetaFile(nullptr);
    draw(dc);
    const HMETAFILE metafile = CloseMetaFile(dc);
    std::string dump = DescribeMetaFile(metafile);
    DeleteMetaFile(metafile);
    return dump;
}

uint16_t WordAt(const std::vector<uint8_t>& bytes, std::size_t index)
{
    // The index counts 16-bit words, not bytes, and the low byte comes first: bytes 1B 04 read as
    // 0x041B. There is no range check, so callers assert the size before they read.
    return static_cast<uint16_t>(bytes[2 * index] | bytes[2 * index + 1] << 8);
}

// The clipboard drawing's shape: a background fill with a null pen, a
// line, shapes, a clip rectangle, nothing selected back.
void ShortChart(HDC dc)
{
    // This extent is also what the placeable header's box and GetMetaFileWindowExt report in the
    // format tests below.
    SetWindowExt(dc, 640, 480);
    const HBRUSH background = CreateBrushIndirect(LOGBRUSH{BS_SOLID, RGB(0xC0, 0xC0, 0xC0), 0});
    SelectObject(dc, background);
    // The stock pen takes slot 1, since the brush holds slot 0. It is never deleted in this
    // drawing, so slot 1 stays taken to the end.
    SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, 5, 8, 11, 21);
    // Deleting the brush while it is still selected frees slot 0, which the red pen then takes.
    // That is why the expected stream has two DELETEOBJECT 0 lines for two different objects.
    DeleteObject(background);
    const HPEN pen = CreatePenIndirect(LOGPEN{PS_SOLID, POINT{2, 2}, RGB(255, 0, 0)});
    SelectObject(dc, pen);
    MoveTo(dc, 1, 2);
    LineTo(dc, 30, -4);
    // The corners are swapped on purpose: the region puts them in order, so the clip record reads
    // 10 20 40 30.
    const HRGN clip = CreateRectRgn(40, 30, 10, 20);
    // A clip is recorded as SAVEDC plus INTERSECTCLIPRECT and not as a region object. The region
    // therefore takes no slot, and deleting it on the next line adds no record.
    SelectClipRgn(dc, clip);
    DeleteObject(clip);
    // Unlike the clip, a shape keeps its corners in the order passed, here with left and right
    // swapped and top and bottom too.
    Ellipse(dc, 10, 30, 4, 20);
    const POINT triangle[] = {{0, 0}, {10, 0}, {5, -7}};
    Polygon(dc, triangle, 3);
    Polyline(dc, std::span<const POINT>(triangle).first(2));
    DeleteObject(pen);
}

TEST(MetafileRecorder, RecordsTheExactCallStreamOfAShortDrawing)
{
    // Create records stand directly before the first selection of their object. Colours print with
    // red in the low byte, so RGB(255, 0, 0) shows as 0x000000FF.
    EXPECT_EQ(Recorded(ShortChart),
              "SETWINDOWEXT 640 480\n"
              "CREATEBRUSHINDIRECT style=0 color=0x00C0C0C0 hatch=0\n"
              "SELECTOBJECT 0\n"
              "CREATEPENINDIRECT style=5 width=0,0 color=0x00000000\n"
              "SELECTOBJECT 1\n"
              "RECTANGLE 5 8 11 21\n"
              "DELETEOBJECT 0\n"
              "CREATEPENINDIRECT style=0 width=2,2 color=0x000000FF\n"
              "SELECTOBJECT 0\n"
              "MOVETO 1 2\n"
              "LINETO 30 -4\n"
              "SAVEDC\n"
              "INTERSECTCLIPRECT 10 20 40 30\n"
              "ELLIPSE 10 30 4 20\n"
              "POLYGON 0,0 10,0 5,-7\n"
              "POLYLINE 0,0 10,0\n"
              "DELETEOBJECT 0\n");
}

TEST(MetafileRecorder, TakesTheLowestFreeSlotFirst)
{
    const std::string dump = Recorded([](HDC dc) {
        HBRUSH brushes[3];
        for (int i = 0; i < 3; ++i) {
            // The loop index becomes the red value, so the three create records differ in the dump
            // and can be matched to their slots.
            brushes[i] = CreateSolidBrush(RGB(i, 0, 0));
            SelectObject(dc, brushes[i]);
        }
        // Slots 0 and 1 are freed in this order so that the two possible rules give different
        // results: reusing the slot freed last would hand out 1 first, while taking the lowest
        // gives 0.
        DeleteObject(brushes[0]);
        DeleteObject(brushes[1]);
        const HPEN first = CreatePen(PS_SOLID, 0, 0);  // slot 0, though 1 was freed last
        SelectObject(dc, first);
        // CreatePen has one width, and the record holds it in both coordinates: width 1 is dumped
        // as 1,1.
        const HPEN second = CreatePen(PS_SOLID, 1, 0);  // slot 1
        SelectObject(dc, second);
        SelectObject(dc, brushes[2]);  // already known: no new create record
        DeleteObject(first);
        DeleteObject(second);
        DeleteObject(brushes[2]);
    });
    EXPECT_EQ(dump,
              "CREATEBRUSHINDIRECT style=0 color=0x00000000 hatch=0\n"
              "SELECTOBJECT 0\n"
              "CREATEBRUSHINDIRECT style=0 color=0x00000001 hatch=0\n"
              "SELECTOBJECT 1\n"
              "CREATEBRUSHINDIRECT style=0 color=0x00000002 hatch=0\n"
              "SELECTOBJECT 2\n"
              "DELETEOBJECT 0\n"
              "DELETEOBJECT 1\n"
              "CREATEPENINDIRECT style=0 width=0,0 color=0x00000000\n"
              "SELECTOBJECT 0\n"
              "CREATEPENINDIRECT style=0 width=1,1 color=0x00000000\n"
              "SELECTOBJECT 1\n"
              "SELECTOBJECT 2\n"
              "DELETEOBJECT 0\n"
              "DELETEOBJECT 1\n"
              "DELETEOBJECT 2\n");
}

// `created` is the whole dump line of the create record without its newline, which the test adds
// when it builds the expected text.
struct StockCase {
    int index;
    const char* created;
    friend void PrintTo(const StockCase& stock, std::ostream* out) { *out << "stock " << stock.index; }
};

class StockInRecording : public testing::TestWithParam<StockCase> {};

// Selected twice and deleted: one create record with the logical
// description, two selections, and no deletion (stock objects are shared).
TEST_P(StockInRecording, IsRecordedAsACreatedObjectWithItsDescription)
{
    const int index = GetParam().index;
    const std::string dump = Recorded([index](HDC dc) {
        // The first selection writes the create record and assigns slot 0. The second finds the
        // object already known and writes only the selection.
        SelectObject(dc, GetStockObject(index));
        SelectObject(dc, GetStockObject(index));
        DeleteObject(GetStockObject(index));
    });
    EXPECT_EQ(dump, std::string(GetParam().created) + "\nSELECTOBJECT 0\nSELECTOBJECT 0\n");
}

INSTANTIATE_TEST_SUITE_P(
    Stock, StockInRecording,
    testing::Values(StockCase{NULL_PEN, "CREATEPENINDIRECT style=5 width=0,0 color=0x00000000"},
                    StockCase{BLACK_PEN, "CREATEPENINDIRECT style=0 width=0,0 color=0x00000000"},
                    StockCase{WHITE_BRUSH, "CREATEBRUSHINDIRECT style=0 color=0x00FFFFFF hatch=0"},
                    StockCase{LTGRAY_BRUSH, "CREATEBRUSHINDIRECT style=0 color=0x00C0C0C0 hatch=0"}));

TEST(MetafileRecorder, ObjectsNeverSelectedInTheRecordingLeaveNoRecord)
{
    const HPEN before = CreatePen(PS_SOLID, 0, 0);
    // An object enters a recording when it is first selected, not when it is created. Neither the
    // pen made before the recording nor the brush made during it gets a slot, so deleting them has
    // nothing to record.
    const std::string dump = Recorded([before](HDC dc) {
        const HBRUSH unused = CreateSolidBrush(0);
        DeleteObject(unused);
        DeleteObject(before);
        SelectClipRgn(dc, HRGN{});  // back to the whole device: not recorded
    });
    // The dump of an empty recording is an empty string: the header and the end record are not
    // listed.
    EXPECT_EQ(dump, "");
}

TEST(MetafileRecorder, RecordsCornersAsPassedAndSelectObjectStillReturnsThePrevious)
{
    const std::string dump = Recorded([](HDC dc) {
        const HPEN pen = CreatePen(PS_SOLID, 0, 0);
        // A recording context starts with the black stock pen selected, as a drawing context does.
        // Returning it does not add it to the recording.
        EXPECT_EQ(SelectObject(dc, pen), HPEN(GetStockObject(BLACK_PEN)));
        Rectangle(dc, 11, 21, 5, 8);
        DeleteObject(pen);
    });
    // Only the rectangle's line matters here, so the test searches for it instead of comparing the
    // whole dump.
    EXPECT_NE(dump.find("RECTANGLE 11 21 5 8\n"), std::string::npos);
}

TEST(MetafileFormat, HeaderCountsWordsObjectsAndTheLargestRecord)
{
    const HDC dc = CreateMetaFile(nullptr);
    ShortChart(dc);
    const HMETAFILE metafile = CloseMetaFile(dc);
    const std::vector<uint8_t> bytes = GetMetaFileBytes(metafile);
    // The smallest recording is 24 bytes: a header of 9 words and an end record of 3. The check
    // also keeps the fixed word reads below inside the buffer.
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(WordAt(bytes, 0), 1);       // in memory
    EXPECT_EQ(WordAt(bytes, 1), 9);       // header words
    EXPECT_EQ(WordAt(bytes, 2), 0x0300);  // version
    // The total size is a 32-bit count of words, header included, with its low word in word 3 and
    // its high word in word 4.
    EXPECT_EQ(WordAt(bytes, 3) | WordAt(bytes, 4) << 16, bytes.size() / 2);
    // This is the highest number of slots in use at once, not the number of objects created. The
    // drawing creates three, but the red pen reuses the slot of the deleted brush.
    EXPECT_EQ(WordAt(bytes, 5), 2);   // brush and null pen at once
    EXPECT_EQ(WordAt(bytes, 6), 10);  // the triangle: 3 + 1 + 3 * 2 words
    EXPECT_EQ(WordAt(bytes, 7), 0);
    EXPECT_EQ(WordAt(bytes, 8), 0);
    // Ends with the end record.
    const std::size_t last = bytes.size() / 2 - 3;
    // The end record is only a record header: its size of 3 in two words, low word first, then
    // function 0.
    EXPECT_EQ(WordAt(bytes, last), 3);
    EXPECT_EQ(WordAt(bytes, last + 1), 0);
    EXPECT_EQ(WordAt(bytes, last + 2), 0);
    // A rectangle record: size 7, function 0x041B, bottom right top left.
    const std::vector<uint16_t> rectangle = {7, 0, 0x041B, 21, 11, 8, 5};
    bool found = false;
    // The search tries every word offset after the 9 header words rather than stepping from record
    // to record. `found` is set again for each offset, and the loop stops at the first full match;
    // without one it is left false by the last offset.
    for (std::size_t i = 9; i + rectangle.size() <= bytes.size() / 2 && !found; ++i) {
        found = true;
        for (std::size_t k = 0; k < rectangle.size(); ++k) found = found && WordAt(bytes, i + k) == rectangle[k];
    }
    EXPECT_TRUE(found);
    DeleteMetaFile(metafile);
}

TEST(MetafileFormat, PlaceableHeaderGivesKeyBoxUnitsAndChecksum)
{
    const HDC dc = CreateMetaFile(nullptr);
    ShortChart(dc);
    const HMETAFILE metafile = CloseMetaFile(dc);
    const std::vector<uint8_t> bytes = GetPlaceableMetaFileBytes(metafile, 1440);
    const std::vector<uint8_t> body = GetMetaFileBytes(metafile);
    // The placeable header is 11 words, or 22 bytes, put in front of the unchanged recording. An
    // assertion is needed here because the reads and the byte comparison below rely on this size.
    ASSERT_EQ(bytes.size(), 22 + body.size());
    // The key is a 32-bit value stored low word first, so 0x9AC6CDD7 appears as 0xCDD7 and then
    // 0x9AC6.
    EXPECT_EQ(WordAt(bytes, 0), 0xCDD7);
    EXPECT_EQ(WordAt(bytes, 1), 0x9AC6);
    EXPECT_EQ(WordAt(bytes, 3), 0);    // left
    EXPECT_EQ(WordAt(bytes, 4), 0);    // top
    // The box starts at the origin and takes its right and bottom from the recorded window extent,
    // not from the shapes drawn.
    EXPECT_EQ(WordAt(bytes, 5), 640);  // right
    EXPECT_EQ(WordAt(bytes, 6), 480);  // bottom
    EXPECT_EQ(WordAt(bytes, 7), 1440);
    uint16_t checksum = 0;
    // The checksum is the exclusive or of the ten words before it. Word 2 has no check of its own
    // but still counts here, so a change to any header word must also change word 10.
    for (int i = 0; i < 10; ++i) checksum ^= WordAt(bytes, i);
    EXPECT_EQ(WordAt(bytes, 10), checksum);
    EXPECT_TRUE(std::equal(body.begin(), body.end(), bytes.begin() + 22));
    EXPECT_EQ(WordAt(GetPlaceableMetaFileBytes(metafile), 7), 96);  // the default
    DeleteMetaFile(metafile);
}

TEST(MetafileFormat, BytesReadBackWithOrWithoutPlaceableHeader)
{
    const HDC dc = CreateMetaFile(nullptr);
    ShortChart(dc);
    const HMETAFILE original = CloseMetaFile(dc);
    // Both forms go through the same call, so SetMetaFileBytes has to tell by itself whether a
    // placeable header comes first.
    for (const auto& bytes : {GetMetaFileBytes(original), GetPlaceableMetaFileBytes(original)}) {
        const HMETAFILE copy = SetMetaFileBytes(bytes);
        ASSERT_TRUE(copy);
        // Comparing dumps checks the records themselves, whichever form the bytes were in.
        EXPECT_EQ(DescribeMetaFile(copy), DescribeMetaFile(original));
        EXPECT_EQ(GetMetaFileWindowExt(copy), (POINT{640, 480}));
        DeleteMetaFile(copy);
    }
    DeleteMetaFile(original);
}

TEST(MetafileFormat, MalformedBytesGiveNoRecording)
{
    const HDC dc = CreateMetaFile(nullptr);
    // One rectangle gives a layout that is easy to index: header in words 0 to 8, rectangle in
    // words 9 to 15, end record in words 16 to 18. The cases below depend on these positions, so
    // another drawing here would move them.
    Rectangle(dc, 1, 2, 3, 4);
    const HMETAFILE metafile = CloseMetaFile(dc);
    const std::vector<uint8_t> good = GetMetaFileBytes(metafile);
    DeleteMetaFile(metafile);

    // Each call patches a fresh copy of the good bytes, so every case has exactly one thing wrong.
    auto withWord = [&](std::size_t index, uint16_t value) {
        std::vector<uint8_t> bytes = good;
        bytes[2 * index] = static_cast<uint8_t>(value);
        bytes[2 * index + 1] = static_cast<uint8_t>(value >> 8);
        return bytes;
    };
    // The cuts follow the layout: 18 bytes are the header alone, and dropping 6 bytes removes the
    // end record. Word 9 is the low word of the rectangle's size and word 10 the high word, so a 1
    // there claims 65536 + 7 words. A size of 200 runs past the 19 words there are.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 18)},
        {"no end record", std::vector<uint8_t>(good.begin(), good.end() - 6)},
        {"record size 0", withWord(9, 0)},
        {"record past the end", withWord(9, 200)},
        {"record size in the high word", withWord(10, 1)},
        {"header size too small", withWord(1, 3)},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const HMETAFILE read = SetMetaFileBytes(entry.bytes);
        EXPECT_FALSE(read);
        DeleteMetaFile(read);
    }
    // The dump function that takes bytes reports bad input as a line of text, where
    // SetMetaFileBytes gives an empty handle.
    EXPECT_EQ(DescribeMetaFileBytes(withWord(9, 200)), "MALFORMED\n");
}

TEST(MetafileRecorder, CloseMetaFileEndsTheContextAndOnlyRecordingsClose)
{
    // The count is compared with its value at the start, not with zero, so contexts left by other
    // tests do not matter.
    const std::size_t contexts = GdiLiveDeviceContextCount();
    const HDC dc = CreateMetaFile(nullptr);
    const HMETAFILE metafile = CloseMetaFile(dc);
    EXPECT_TRUE(metafile);
    EXPECT_EQ(GdiLiveDeviceContextCount(), contexts);
    EXPECT_FALSE(CloseMetaFile(dc));
    EXPECT_FALSE(DeleteObject(metafile));  // a recording goes with DeleteMetaFile
    EXPECT_TRUE(DeleteMetaFile(metafile));
    EXPECT_FALSE(DeleteMetaFile(metafile));

    const HDC memory = CreateCompatibleDC(HDC{});
    // A memory context is refused and stays alive, so it still has to be deleted with DeleteDC.
    EXPECT_FALSE(CloseMetaFile(memory));
    DeleteDC(memory);
}

}  // namespace

namespace {

using namespace gdi::wmf;

void Clip(HDC dc, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    // The region is only needed for the call that selects it. The clip stays in force after the
    // region is deleted, and the deletion leaves no record.
    const HRGN region = CreateRectRgn(left, top, right, bottom);
    SelectClipRgn(dc, region);
    DeleteObject(region);
}

// A rectangle this large counts as the whole device, so it ends the clip with a RestoreDC record
// instead of adding another intersection.
void Reset(HDC dc) { Clip(dc, 0, 0, 32000, 32000); }

struct ClipCase {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture anything. The pen is passed in
    // for the case that deletes it.
    void (*draw)(HDC dc, HPEN pen);
    std::vector<MetaRecord> records;  // after the pen (slot 0) and brush (slot 1) are selected
    friend void PrintTo(const ClipCase& clip, std::ostream* out) { *out << clip.name; }
};

const RECT kFirst{10, 20, 40, 30};
const RECT kSecond{15, 5, 60, 25};
const RECT kBox{1, 2, 3, 4};

// A restore also brings back the objects selected at the save, so the recorder selects the current
// pen and brush again. It does this late, just before the next record that needs them. An empty
// clip still gets its save and intersection, with left equal to right.
const ClipCase kClipCases[] = {
    {"a clip, then the reset",
     [](HDC dc, HPEN) {
         // Swapped corners again, and the expected record is still kFirst with its corners in
         // order.
         Clip(dc, 40, 30, 10, 20);
         Rectangle(dc, 1, 2, 3, 4);
         Reset(dc);
         Ellipse(dc, 1, 2, 3, 4);
     },
     {meta::SaveDC{}, meta::IntersectClipRect{kFirst}, meta::Rectangle{kBox}, meta::RestoreDC{-1},
      meta::SelectObject{0}, meta::SelectObject{1}, meta::Ellipse{kBox}}},
    // Readers narrow cumulatively: the second clip starts from the saved state.
    {"a second clip without a reset",
     [](HDC dc, HPEN) {
         Clip(dc, 10, 20, 40, 30);
         Rectangle(dc, 1, 2, 3, 4);
         // Intersecting with the first clip would leave only 15 20 40 25, so the recorder restores
         // first. It then selects the pen and brush again and saves, so the new saved state
         // already holds the right objects.
         Clip(dc, 15, 5, 60, 25);
         Rectangle(dc, 1, 2, 3, 4);
     },
     {meta::SaveDC{}, meta::IntersectClipRect{kFirst}, meta::Rectangle{kBox}, meta::RestoreDC{-1},
      meta::SelectObject{0}, meta::SelectObject{1}, meta::SaveDC{}, meta::IntersectClipRect{kSecond},
      meta::Rectangle{kBox}}},
    {"no region is the whole device too; a reset without a clip leaves no record",
     [](HDC dc, HPEN) {
         // No clip is active yet, so there is nothing to restore and no record is written.
         Reset(dc);
         Clip(dc, 10, 20, 40, 30);
         SelectClipRgn(dc, HRGN{});
         Rectangle(dc, 1, 2, 3, 4);
     },
     {meta::SaveDC{}, meta::IntersectClipRect{kFirst}, meta::RestoreDC{-1}, meta::SelectObject{0},
      meta::SelectObject{1}, meta::Rectangle{kBox}}},
    {"an object selected after the reset is not selected twice",
     [](HDC dc, HPEN) {
         Clip(dc, 10, 20, 40, 30);
         Reset(dc);
         const HPEN other = CreatePen(PS_SOLID, 0, RGB(0, 0, 255));
         // The new pen gets slot 2, since slots 0 and 1 are still held. Its own selection settles
         // the pen, so only the brush in slot 1 is selected again before the rectangle.
         SelectObject(dc, other);
         Rectangle(dc, 1, 2, 3, 4);
         DeleteObject(other);
     },
     {meta::SaveDC{}, meta::IntersectClipRect{kFirst}, meta::RestoreDC{-1},
      meta::CreatePenIndirect{{PS_SOLID, {0, 0}, RGB(0, 0, 255)}}, meta::SelectObject{2}, meta::SelectObject{1},
      meta::Rectangle{kBox}, meta::DeleteObject{2}}},
    {"an object deleted after the reset is not selected again",
     [](HDC dc, HPEN pen) {
         Clip(dc, 10, 20, 40, 30);
         Reset(dc);
         // Slot 0 is gone after this, and selecting it again would name a deleted object. Only the
         // brush is selected again.
         DeleteObject(pen);
         Rectangle(dc, 1, 2, 3, 4);
     },
     {meta::SaveDC{}, meta::IntersectClipRect{kFirst}, meta::RestoreDC{-1}, meta::DeleteObject{0},
      meta::SelectObject{1}, meta::Rectangle{kBox}}},
    {"nothing drawn after the reset selects nothing again",
     [](HDC dc, HPEN) {
         Clip(dc, 10, 20, 40, 30);
         // The restore is written at once, but with no drawing after it the pen and brush are
         // never selected again.
         Reset(dc);
     },
     {meta::SaveDC{}, meta::IntersectClipRect{kFirst}, meta::RestoreDC{-1}}},
    {"an empty clip",
     [](HDC dc, HPEN) { Clip(dc, 5, 9, 5, 5); },
     {meta::SaveDC{}, meta::IntersectClipRect{{5, 5, 5, 9}}}},
};

class ClipRecords : public testing::TestWithParam<ClipCase> {};

TEST_P(ClipRecords, AreASavedStateNarrowedToTheRectangleAndRestored)
{
    const HDC dc = CreateMetaFile(nullptr);
    const HPEN pen = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
    const HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    // The order of these two selections fixes the slots the cases rely on: pen 0, brush 1.
    SelectObject(dc, pen);
    SelectObject(dc, brush);
    GetParam().draw(dc, pen);
    const HMETAFILE metafile = CloseMetaFile(dc);
    // The words are a temporary that is gone after this statement. The list keeps the points its
    // records view, so it can be used below.
    RecordList list = DecodeRecords(WordsFromBytes(GetMetaFileBytes(metafile)));
    DeleteMetaFile(metafile);
    // The pen and brush are deleted only after the recording is closed, so that no DeleteObject
    // records are added to the expected ones.
    DeleteObject(pen);
    DeleteObject(brush);

    ASSERT_FALSE(list.malformed);
    // The four setup records must exist before the iterators below step over them.
    ASSERT_GE(list.records.size(), 4u);
    const std::vector<MetaRecord> setup = {meta::CreatePenIndirect{{PS_SOLID, {0, 0}, RGB(255, 0, 0)}},
                                           meta::SelectObject{0},
                                           meta::CreateBrushIndirect{{BS_SOLID, RGB(0, 255, 0), 0}},
                                           meta::SelectObject{1}};
    EXPECT_EQ(std::vector<MetaRecord>(list.records.begin(), list.records.begin() + 4), setup);
    EXPECT_EQ(std::vector<MetaRecord>(list.records.begin() + 4, list.records.end()), GetParam().records);
}

INSTANTIATE_TEST_SUITE_P(Clips, ClipRecords, testing::ValuesIn(kClipCases));

}  // namespace
