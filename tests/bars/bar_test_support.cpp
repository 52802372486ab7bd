/*
 * Records a bar style into a metafile and turns the recording into text that a test can compare.
 * RecordStyle makes and selects the objects through SelectStyleObjects, draws, closes the
 * metafile, decodes it with RecordsOf and hands the records to Symbolic. There one SymbolicStream
 * visits them in recorded order, since a slot number or a restored clip has meaning only through
 * the records before it. Handles reach the drawing code through the shared DrawContext, so they
 * must be set there before drawing and deleted afterwards.
 */
#include "tests/bars/bar_test_support.h"

#include <algorithm>
#include <cstdio>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "bars/bar_chart.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/metafile/metafile_dump.h"
#include "render/draw_context.h"
#include "tests/support/layer_state.h"

namespace {

namespace meta = gdi::wmf::meta;

std::string Hex(COLORREF color)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", color);
    return text;
}

std::string NameOf(const meta::CreateBrushIndirect& create, const ObjectNames& names)
{
    const auto known = names.brushes.find(create.brush.lbColor);
    return known != names.brushes.end() ? known->second : "brush " + Hex(create.brush.lbColor);
}

std::string NameOf(const meta::CreatePenIndirect& create, const ObjectNames& names)
{
    // Tested before the colour, because a null pen carries a colour too and could otherwise be
    // taken for a named pen.
    if (create.pen.lopnStyle == PS_NULL) return "NULL_PEN";
    const auto known = names.pens.find(create.pen.lopnColor);
    return known != names.pens.end() ? known->second : "pen " + Hex(create.pen.lopnColor);
}

std::string Corners(const RECT& box)
{
    return std::to_string(box.left) + " " + std::to_string(box.top) + " " + std::to_string(box.right) + " " +
           std::to_string(box.bottom);
}

// The whole device, as the program writes its clip reset.
constexpr RECT kWholeDevice{0, 0, 32000, 32000};

// Follows the recording as a player does: object slots lowest free first,
// and the clip through its saved states.
class SymbolicStream {
public:
    // Keeps a reference, so the names must outlive the stream.
    explicit SymbolicStream(const ObjectNames& names) : names_(names) {}

    void operator()(const meta::CreatePenIndirect& create) { take(NameOf(create, names_)); }
    void operator()(const meta::CreateBrushIndirect& create) { take(NameOf(create, names_)); }
    void operator()(const meta::CreateRegion& create) { take("region " + Corners(create.box)); }
    void operator()(const meta::SelectObject& select) { out_ += "select " + nameAt(select.slot) + "\n"; }
    void operator()(const meta::SelectClipRegion& select)
    {
        // The slot must hold a region: "region 97 47 144 201" loses its first word and prints as
        // "clip 97 47 144 201".
        out_ += "clip" + nameAt(select.slot).substr(std::string("region").size()) + "\n";
    }
    void operator()(const meta::DeleteObject& remove)
    {
        out_ += "delete " + nameAt(remove.slot) + "\n";
        // An empty name marks the slot free, so the next creation can reuse it. The name is
        // printed first, while it is still known.
        if (remove.slot < slots_.size()) slots_[remove.slot].clear();
    }
    void operator()(const meta::SaveDC&) { saved_.push_back(clip_); }
    void operator()(const meta::IntersectClipRect& intersect)
    {
        const RECT& box = intersect.box;
        // Narrowing never widens: a clip of 0 0 100 100 cut by 50 20 200 80 becomes 50 20 100 80.
        clip_ = RECT{std::max(clip_.left, box.left), std::max(clip_.top, box.top), std::min(clip_.right, box.right),
                     std::min(clip_.bottom, box.bottom)};
        out_ += "clip " + Corners(clip_) + "\n";
    }
    void operator()(const meta::RestoreDC& restore)
    {
        // Only a restore of the latest save (-1) is followed. Anything else leaves the clip alone
        // and puts a line in the text that shows up in a comparison.
        if (restore.saved != -1 || saved_.empty()) {
            out_ += "RESTOREDC without its save\n";
            return;
        }
        clip_ = saved_.back();
        saved_.pop_back();
        out_ += "clip " + Corners(clip_) + "\n";
    }
    // Takes the record types without an overload above, since an exact non-template match wins
    // over the template.
    template <class Drawing>
    void operator()(const Drawing& record)
    {
        out_ += gdi::wmf::DescribeRecord(record) + "\n";
    }

    const std::string& text() const { return out_; }

private:
    void take(const std::string& name)
    {
        // With "brush" in slot 0 and "pen" in slot 1, deleting slot 0 sends the next object there,
        // not to slot 2.
        std::size_t slot = 0;
        while (slot < slots_.size() && !slots_[slot].empty()) ++slot;
        if (slot == slots_.size()) slots_.emplace_back();
        slots_[slot] = name;
    }
    std::string nameAt(uint16_t slot) const { return slot < slots_.size() ? slots_[slot] : "slot?"; }

    const ObjectNames& names_;
    std::vector<std::string> slots_;
    RECT clip_ = kWholeDevice;
    std::vector<RECT> saved_;
    std::string out_;
};

}  // namespace

const ObjectNames& StyleObjectNames()
{
    static const ObjectNames names{
        {{kFace, "brush"}, {kLight, "lightBrush"}, {kDark, "darkBrush"}, {0x00FFFFFF, "WHITE_BRUSH"}},
        {{kOutline, "pen"}},
    };
    return names;
}

std::string Symbolic(const gdi::wmf::RecordList& recording, const ObjectNames& names)
{
    SymbolicStream stream(names);
    // The visitor is passed as an lvalue, so slots, clip and text carry over from record to
    // record.
    for (const gdi::wmf::MetaRecord& record : recording.records) std::visit(stream, record);
    return recording.malformed ? stream.text() + "MALFORMED\n" : stream.text();
}

gdi::wmf::RecordList RecordsOf(HMETAFILE metafile)
{
    return gdi::wmf::DecodeRecords(gdi::wmf::WordsFromBytes(GetMetaFileBytes(metafile)));
}

void ResetForBarTest()
{
    ResetRenderingState();
    DrawContext = DrawingState{};
    SeedRandom(1);
}

void SelectStyleObjects(HDC dc, bool recording)
{
    DrawContext.hdc = dc;
    DrawContext.recordingMetafile = recording ? 1 : 0;
    DrawContext.brush = CreateSolidBrush(kFace);
    DrawContext.lightBrush = CreateSolidBrush(kLight);
    DrawContext.darkBrush = CreateSolidBrush(kDark);
    DrawContext.pen = CreatePen(PS_SOLID, 0, kOutline);
    // RecordStyle expects exactly these two selections, brush before pen, at the start of the
    // stream. The caller deletes all four objects.
    SelectObject(dc, DrawContext.brush);
    SelectObject(dc, DrawContext.pen);
}

std::string RecordStyle(int16_t style, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    const HDC dc = CreateMetaFile(nullptr);
    SelectStyleObjects(dc, true);
    DrawBarStyle(style, left, top, right, bottom);
    const HMETAFILE recording = CloseMetaFile(dc);
    // Decoded before the metafile is deleted. The objects go only after the recording is closed,
    // so their deletion adds no records.
    const gdi::wmf::RecordList records = RecordsOf(recording);
    DeleteMetaFile(recording);
    DeleteObject(DrawContext.pen);
    DeleteObject(DrawContext.brush);
    DeleteObject(DrawContext.lightBrush);
    DeleteObject(DrawContext.darkBrush);
    DrawContext.recordingMetafile = 0;

    const std::string calls = Symbolic(records, StyleObjectNames());
    const std::string setup = "select brush\nselect pen\n";
    EXPECT_TRUE(calls.starts_with(setup)) << calls;
    // On an unexpected start the whole stream is returned, so the caller's comparison shows it
    // too.
    return calls.starts_with(setup) ? calls.substr(setup.size()) : calls;
}
