#include "platform/gdi/metafile/metafile_codec.h"

namespace gdi::wmf {

namespace {

// Reads parameter words in order; a read past the end gives 0 and marks
// the record as too short for its kind.
class ParamReader {
public:
    ParamReader(std::span<const uint16_t> params, std::vector<POINT>& points) : params_(params), points_(points) {}
    uint16_t word()
    {
        if (at_ < params_.size()) return params_[at_++];
        short_ = true;
        return 0;
    }
    int16_t coordinate() { return AsCoordinate(word()); }
    COLORREF color()
    {
        const uint16_t low = word();
        return JoinWords(low, word());
    }
    // A count word and that many x, y pairs, decoded into the buffer.
    std::span<const POINT> points()
    {
        points_.clear();
        const std::size_t count = word();
        if (short_ || params_.size() - at_ < 2 * count) {
            short_ = true;
            return {};
        }
        points_.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const int16_t x = coordinate();
            points_.push_back(POINT{x, coordinate()});
        }
        return points_;
    }
    bool tooShort() const { return short_; }

private:
    std::span<const uint16_t> params_;
    std::vector<POINT>& points_;
    std::size_t at_ = 0;
    bool short_ = false;
};

// Boxes go bottom, right, top, left: the drawing call's parameters from
// the last to the first.
void WriteBox(ParamWriter& out, const RECT& box)
{
    out.coordinate(box.bottom);
    out.coordinate(box.right);
    out.coordinate(box.top);
    out.coordinate(box.left);
}

RECT ReadBox(ParamReader& in)
{
    RECT box;
    box.bottom = in.coordinate();
    box.right = in.coordinate();
    box.top = in.coordinate();
    box.left = in.coordinate();
    return box;
}

// Points of the one-point calls go y, then x.
void WritePoint(ParamWriter& out, POINT point)
{
    out.coordinate(point.y);
    out.coordinate(point.x);
}

POINT ReadPoint(ParamReader& in)
{
    POINT point;
    point.y = in.coordinate();
    point.x = in.coordinate();
    return point;
}

// A region object: next in chain, object type, a 32-bit object count, the
// size in bytes, the number of scans, the most x coordinates in one scan,
// the bounding box (left, top, right, bottom), then each scan: its count of
// x coordinates, top, bottom, the x pairs and the count again. The program
// makes single rectangles: one scan of one pair, or no scan when empty.
constexpr std::size_t kRegionHeaderWords = 11;
constexpr std::size_t kRectScanWords = 6;
constexpr std::size_t kRegionScansAt = 5;

bool EmptyBox(const RECT& box) { return box.left == box.right || box.top == box.bottom; }

void DecodeInto(ParamReader& in, meta::SetWindowExt& record) { record.extent = ReadPoint(in); }

void DecodeInto(ParamReader& in, meta::CreatePenIndirect& record)
{
    record.pen.lopnStyle = in.word();
    record.pen.lopnWidth.x = in.coordinate();
    record.pen.lopnWidth.y = in.coordinate();
    record.pen.lopnColor = in.color();
}

void DecodeInto(ParamReader& in, meta::CreateBrushIndirect& record)
{
    record.brush.lbStyle = in.word();
    record.brush.lbColor = in.color();
    record.brush.lbHatch = in.coordinate();
}

void DecodeInto(ParamReader& in, meta::CreateRegion& record)
{
    for (std::size_t i = 0; i < kRegionScansAt; ++i) in.word();
    const uint16_t scans = in.word();
    in.word();  // most x coordinates in one scan
    const RECT bounds{in.coordinate(), in.coordinate(), in.coordinate(), in.coordinate()};
    // Only the bounding box is read: a region of one rectangle is its box.
    record.box = scans == 0 ? RECT{} : bounds;
}

void DecodeInto(ParamReader& in, meta::SelectObject& record) { record.slot = in.word(); }
void DecodeInto(ParamReader& in, meta::SelectClipRegion& record) { record.slot = in.word(); }
void DecodeInto(ParamReader& in, meta::DeleteObject& record) { record.slot = in.word(); }
void DecodeInto(ParamReader&, meta::SaveDC&) {}
void DecodeInto(ParamReader& in, meta::RestoreDC& record) { record.saved = in.coordinate(); }
void DecodeInto(ParamReader& in, meta::IntersectClipRect& record) { record.box = ReadBox(in); }
void DecodeInto(ParamReader& in, meta::MoveTo& record) { record.point = ReadPoint(in); }
void DecodeInto(ParamReader& in, meta::LineTo& record) { record.point = ReadPoint(in); }
void DecodeInto(ParamReader& in, meta::Rectangle& record) { record.box = ReadBox(in); }
void DecodeInto(ParamReader& in, meta::Ellipse& record) { record.box = ReadBox(in); }
void DecodeInto(ParamReader& in, meta::Polygon& record) { record.points = in.points(); }
void DecodeInto(ParamReader& in, meta::Polyline& record) { record.points = in.points(); }

template <class Kind>
MetaRecord DecodeAs(const Record& record, std::vector<POINT>& points)
{
    ParamReader in(record.params, points);
    Kind value{};
    DecodeInto(in, value);
    if (in.tooShort()) return meta::MalformedRecord{record.function};
    return value;
}

}  // namespace

void ParamWriter::points(std::span<const POINT> list)
{
    word(static_cast<uint16_t>(list.size()));
    if (out_.empty()) {
        count_ += 2 * list.size();  // counting only
        return;
    }
    for (const POINT& point : list) {
        coordinate(point.x);
        coordinate(point.y);
    }
}

void Encode(const meta::SetWindowExt& record, ParamWriter& out) { WritePoint(out, record.extent); }

void Encode(const meta::CreatePenIndirect& record, ParamWriter& out)
{
    out.word(record.pen.lopnStyle);
    out.coordinate(record.pen.lopnWidth.x);
    out.coordinate(record.pen.lopnWidth.y);
    out.color(record.pen.lopnColor);
}

void Encode(const meta::CreateBrushIndirect& record, ParamWriter& out)
{
    out.word(record.brush.lbStyle);
    out.color(record.brush.lbColor);
    out.coordinate(record.brush.lbHatch);
}

void Encode(const meta::CreateRegion& record, ParamWriter& out)
{
    const RECT& box = record.box;
    const bool empty = EmptyBox(box);
    const std::size_t words = kRegionHeaderWords + (empty ? 0 : kRectScanWords);
    out.word(0);  // next in chain
    out.word(kRegionObjectType);
    out.word(0);  // object count, unused
    out.word(0);
    out.word(static_cast<uint16_t>(words * 2));
    out.word(empty ? 0 : 1);  // scans
    out.word(empty ? 0 : 2);  // most x coordinates in one scan
    out.coordinate(box.left);
    out.coordinate(box.top);
    out.coordinate(box.right);
    out.coordinate(box.bottom);
    if (empty) return;
    out.word(2);  // x coordinates in this scan
    out.coordinate(box.top);
    out.coordinate(box.bottom);
    out.coordinate(box.left);
    out.coordinate(box.right);
    out.word(2);
}

void Encode(const meta::SelectObject& record, ParamWriter& out) { out.word(record.slot); }
void Encode(const meta::SelectClipRegion& record, ParamWriter& out) { out.word(record.slot); }
void Encode(const meta::DeleteObject& record, ParamWriter& out) { out.word(record.slot); }
void Encode(const meta::SaveDC&, ParamWriter&) {}
void Encode(const meta::RestoreDC& record, ParamWriter& out) { out.coordinate(record.saved); }
void Encode(const meta::IntersectClipRect& record, ParamWriter& out) { WriteBox(out, record.box); }
void Encode(const meta::MoveTo& record, ParamWriter& out) { WritePoint(out, record.point); }
void Encode(const meta::LineTo& record, ParamWriter& out) { WritePoint(out, record.point); }
void Encode(const meta::Rectangle& record, ParamWriter& out) { WriteBox(out, record.box); }
void Encode(const meta::Ellipse& record, ParamWriter& out) { WriteBox(out, record.box); }
void Encode(const meta::Polygon& record, ParamWriter& out) { out.points(record.points); }
void Encode(const meta::Polyline& record, ParamWriter& out) { out.points(record.points); }

MetaRecord Decode(const Record& record, std::vector<POINT>& points)
{
    switch (record.function) {
    case META_SETWINDOWEXT: return DecodeAs<meta::SetWindowExt>(record, points);
    case META_CREATEPENINDIRECT: return DecodeAs<meta::CreatePenIndirect>(record, points);
    case META_CREATEBRUSHINDIRECT: return DecodeAs<meta::CreateBrushIndirect>(record, points);
    case META_CREATEREGION: return DecodeAs<meta::CreateRegion>(record, points);
    case META_SELECTOBJECT: return DecodeAs<meta::SelectObject>(record, points);
    case META_SELECTCLIPREGION: return DecodeAs<meta::SelectClipRegion>(record, points);
    case META_DELETEOBJECT: return DecodeAs<meta::DeleteObject>(record, points);
    case META_SAVEDC: return DecodeAs<meta::SaveDC>(record, points);
    case META_RESTOREDC: return DecodeAs<meta::RestoreDC>(record, points);
    case META_INTERSECTCLIPRECT: return DecodeAs<meta::IntersectClipRect>(record, points);
    case META_MOVETO: return DecodeAs<meta::MoveTo>(record, points);
    case META_LINETO: return DecodeAs<meta::LineTo>(record, points);
    case META_RECTANGLE: return DecodeAs<meta::Rectangle>(record, points);
    case META_ELLIPSE: return DecodeAs<meta::Ellipse>(record, points);
    case META_POLYGON: return DecodeAs<meta::Polygon>(record, points);
    case META_POLYLINE: return DecodeAs<meta::Polyline>(record, points);
    default: return meta::UnknownRecord{record.function, record.params};
    }
}

RecordList DecodeRecords(std::span<const uint16_t> words)
{
    RecordList list;
    list.words_.assign(words.begin(), words.end());
    std::vector<POINT> points;
    RecordReader reader(list.words_);
    while (auto record = reader.next()) {
        MetaRecord value = Decode(*record, points);
        // Each point list gets storage of its own; moving the list keeps
        // the storage where it is.
        auto keep = [&list](auto& shape) {
            list.pointLists_.emplace_back(shape.points.begin(), shape.points.end());
            shape.points = list.pointLists_.back();
        };
        if (auto* polygon = std::get_if<meta::Polygon>(&value)) keep(*polygon);
        if (auto* polyline = std::get_if<meta::Polyline>(&value)) keep(*polyline);
        list.records.push_back(value);
    }
    list.malformed = reader.malformed();
    return list;
}

}  // namespace gdi::wmf
