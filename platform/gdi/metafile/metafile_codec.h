#pragma once
// The one place that knows the parameter layout of each metafile record the
// program writes or reads: a value per record kind, one encoder and one
// decoder for each. The recorder encodes values into its own buffer; the
// player and the text dump visit decoded values. Decoding takes any words
// (the clipboard may hand us anything): every read is bounds-checked, and a
// record too short for its kind becomes a MalformedRecord.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/metafile/metafile_records.h"

namespace gdi::wmf {

// The records as values. Boxes and points hold what the drawing call took,
// in its own order; the codec alone knows the order of the words.
namespace meta {

struct SetWindowExt {
    static constexpr Function kFunction = META_SETWINDOWEXT;
    POINT extent;
    friend bool operator==(const SetWindowExt&, const SetWindowExt&) = default;
};
struct CreatePenIndirect {
    static constexpr Function kFunction = META_CREATEPENINDIRECT;
    LOGPEN pen;
    friend bool operator==(const CreatePenIndirect&, const CreatePenIndirect&) = default;
};
struct CreateBrushIndirect {
    static constexpr Function kFunction = META_CREATEBRUSHINDIRECT;
    LOGBRUSH brush;
    friend bool operator==(const CreateBrushIndirect&, const CreateBrushIndirect&) = default;
};
// A region of one rectangle; an empty box is written as a region without
// scans and reads back as (0, 0, 0, 0).
struct CreateRegion {
    static constexpr Function kFunction = META_CREATEREGION;
    RECT box;
    friend bool operator==(const CreateRegion&, const CreateRegion&) = default;
};
struct SelectObject {
    static constexpr Function kFunction = META_SELECTOBJECT;
    uint16_t slot;
    friend bool operator==(const SelectObject&, const SelectObject&) = default;
};
struct SelectClipRegion {
    static constexpr Function kFunction = META_SELECTCLIPREGION;
    uint16_t slot;
    friend bool operator==(const SelectClipRegion&, const SelectClipRegion&) = default;
};
struct DeleteObject {
    static constexpr Function kFunction = META_DELETEOBJECT;
    uint16_t slot;
    friend bool operator==(const DeleteObject&, const DeleteObject&) = default;
};
struct SaveDC {
    static constexpr Function kFunction = META_SAVEDC;
    friend bool operator==(const SaveDC&, const SaveDC&) = default;
};
// Which saved state: below 0 counts back from the latest (-1 the latest),
// above 0 is the state that save number took.
struct RestoreDC {
    static constexpr Function kFunction = META_RESTOREDC;
    int16_t saved = -1;
    friend bool operator==(const RestoreDC&, const RestoreDC&) = default;
};
// Narrows the clip to the box (right and bottom edge left out).
struct IntersectClipRect {
    static constexpr Function kFunction = META_INTERSECTCLIPRECT;
    RECT box;
    friend bool operator==(const IntersectClipRect&, const IntersectClipRect&) = default;
};
struct MoveTo {
    static constexpr Function kFunction = META_MOVETO;
    POINT point;
    friend bool operator==(const MoveTo&, const MoveTo&) = default;
};
struct LineTo {
    static constexpr Function kFunction = META_LINETO;
    POINT point;
    friend bool operator==(const LineTo&, const LineTo&) = default;
};
struct Rectangle {
    static constexpr Function kFunction = META_RECTANGLE;
    RECT box;
    friend bool operator==(const Rectangle&, const Rectangle&) = default;
};
struct Ellipse {
    static constexpr Function kFunction = META_ELLIPSE;
    RECT box;
    friend bool operator==(const Ellipse&, const Ellipse&) = default;
};
// Point lists view the caller's points when encoding and the decoder's
// buffer when decoded.
struct Polygon {
    static constexpr Function kFunction = META_POLYGON;
    std::span<const POINT> points;
    friend bool operator==(const Polygon& a, const Polygon& b) { return std::ranges::equal(a.points, b.points); }
};
struct Polyline {
    static constexpr Function kFunction = META_POLYLINE;
    std::span<const POINT> points;
    friend bool operator==(const Polyline& a, const Polyline& b) { return std::ranges::equal(a.points, b.points); }
};
// A record of a kind the program never writes, passed over by the player.
struct UnknownRecord {
    uint16_t function;
    std::span<const uint16_t> params;
    friend bool operator==(const UnknownRecord& a, const UnknownRecord& b)
    {
        return a.function == b.function && std::ranges::equal(a.params, b.params);
    }
};
// A record of a known kind whose words do not hold its layout.
struct MalformedRecord {
    uint16_t function;
    friend bool operator==(const MalformedRecord&, const MalformedRecord&) = default;
};

}  // namespace meta

using MetaRecord =
    std::variant<meta::SetWindowExt, meta::CreatePenIndirect, meta::CreateBrushIndirect, meta::CreateRegion,
                 meta::SelectObject, meta::SelectClipRegion, meta::DeleteObject, meta::SaveDC, meta::RestoreDC,
                 meta::IntersectClipRect, meta::MoveTo, meta::LineTo, meta::Rectangle, meta::Ellipse,
                 meta::Polygon, meta::Polyline, meta::UnknownRecord, meta::MalformedRecord>;

// Writes parameter words into a span the caller has sized, or, over no
// span, only counts them: the recorder measures a record, makes room for
// it and writes it in place, with no allocation.
class ParamWriter {
public:
    ParamWriter() = default;  // counts only
    explicit ParamWriter(std::span<uint16_t> out) : out_(out) {}
    void word(uint16_t value)
    {
        if (count_ < out_.size()) out_[count_] = value;
        ++count_;
    }
    void coordinate(int16_t value) { word(AsWord(value)); }
    void color(COLORREF value)
    {
        word(LowWord(value));
        word(HighWord(value));
    }
    void points(std::span<const POINT> list);
    std::size_t count() const { return count_; }

private:
    std::span<uint16_t> out_;
    std::size_t count_ = 0;
};

// The encoders: the parameter words of each kind that the program writes.
void Encode(const meta::SetWindowExt& record, ParamWriter& out);
void Encode(const meta::CreatePenIndirect& record, ParamWriter& out);
void Encode(const meta::CreateBrushIndirect& record, ParamWriter& out);
void Encode(const meta::CreateRegion& record, ParamWriter& out);
void Encode(const meta::SelectObject& record, ParamWriter& out);
void Encode(const meta::SelectClipRegion& record, ParamWriter& out);
void Encode(const meta::DeleteObject& record, ParamWriter& out);
void Encode(const meta::SaveDC& record, ParamWriter& out);
void Encode(const meta::RestoreDC& record, ParamWriter& out);
void Encode(const meta::IntersectClipRect& record, ParamWriter& out);
void Encode(const meta::MoveTo& record, ParamWriter& out);
void Encode(const meta::LineTo& record, ParamWriter& out);
void Encode(const meta::Rectangle& record, ParamWriter& out);
void Encode(const meta::Ellipse& record, ParamWriter& out);
void Encode(const meta::Polygon& record, ParamWriter& out);
void Encode(const meta::Polyline& record, ParamWriter& out);

// The parameter words a record of this value takes.
template <class Kind>
std::size_t ParamWords(const Kind& record)
{
    ParamWriter counter;
    Encode(record, counter);
    return counter.count();
}

// The value of one framed record. Point lists go into `points` (cleared
// first) and stay valid until the buffer is used again; unknown records
// view the stream's words.
MetaRecord Decode(const Record& record, std::vector<POINT>& points);

// Decodes every record of a word stream in order and hands each value to
// `visit`; false when the stream is malformed (a bad header or a record
// that does not fit), after visiting what came before.
template <class Visit>
bool VisitRecords(std::span<const uint16_t> words, Visit&& visit)
{
    std::vector<POINT> points;
    RecordReader reader(words);
    while (auto record = reader.next()) std::visit(visit, Decode(*record, points));
    return !reader.malformed();
}

// Every record of a word stream kept as values, for tests and tools that
// compare whole recordings. Owns the words and point lists its records view,
// so it moves but does not copy.
struct RecordList {
    std::vector<MetaRecord> records;
    bool malformed = false;

    RecordList() = default;
    RecordList(RecordList&&) = default;
    RecordList& operator=(RecordList&&) = default;
    RecordList(const RecordList&) = delete;
    RecordList& operator=(const RecordList&) = delete;

private:
    friend RecordList DecodeRecords(std::span<const uint16_t> words);
    std::vector<uint16_t> words_;
    std::vector<std::vector<POINT>> pointLists_;
};
RecordList DecodeRecords(std::span<const uint16_t> words);

}  // namespace gdi::wmf
