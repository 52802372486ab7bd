/*
 * Turns a recording into text, one line for each decoded record. A handle is first turned into its
 * bytes, the bytes into words, and VisitRecords then decodes the words in stream order and passes
 * each value to Describe. DescribeRecord uses the same visitor on a single value, so a line from
 * it matches the dump's line apart from the line end. The text ends at the first failure, whether
 * in a record's own words or in the framing of the stream.
 */
#include "platform/gdi/metafile/metafile_dump.h"

#include <cstdio>
#include <memory>
#include <type_traits>

#include "platform/gdi/metafile.h"
#include "platform/gdi/metafile/metafile_codec.h"

using namespace gdi::wmf;

namespace {

std::string Number(int value) { return std::to_string(value); }

// Pads with zeros to at least the given digits and never cuts: 0xC0C0C0 over 8 digits gives
// 0x00C0C0C0. Eight digits, the prefix and the terminator take 11 of the 16 characters.
std::string Hex(uint32_t value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

std::string Box(const char* name, const RECT& box)
{
    return std::string(name) + " " + Number(box.left) + " " + Number(box.top) + " " + Number(box.right) + " " +
           Number(box.bottom);
}

std::string At(const char* name, POINT point) { return std::string(name) + " " + Number(point.x) + " " + Number(point.y); }

std::string Points(const char* name, std::span<const POINT> points)
{
    // Commas join the two coordinates of a point and spaces part the points, as in "POLYGON 1,2
    // 3,4"; an empty list leaves the name alone.
    std::string line = name;
    for (const POINT& point : points) line += " " + Number(point.x) + "," + Number(point.y);
    return line;
}

// One line per record, parameters in the order the drawing call takes them.
struct Describe {
    // std::visit needs an overload for every alternative of MetaRecord, so a new record kind does
    // not compile until it has its line here.
    std::string operator()(const meta::SetWindowExt& record) const { return At("SETWINDOWEXT", record.extent); }
    std::string operator()(const meta::CreatePenIndirect& record) const
    {
        const LOGPEN& pen = record.pen;
        return "CREATEPENINDIRECT style=" + Number(pen.lopnStyle) + " width=" + Number(pen.lopnWidth.x) + "," +
               Number(pen.lopnWidth.y) + " color=" + Hex(pen.lopnColor, 8);
    }
    std::string operator()(const meta::CreateBrushIndirect& record) const
    {
        const LOGBRUSH& brush = record.brush;
        return "CREATEBRUSHINDIRECT style=" + Number(brush.lbStyle) + " color=" + Hex(brush.lbColor, 8) +
               " hatch=" + Number(brush.lbHatch);
    }
    std::string operator()(const meta::CreateRegion& record) const
    {
        return record.box == RECT{} ? "CREATEREGION empty" : Box("CREATEREGION", record.box);
    }
    std::string operator()(const meta::SelectObject& record) const { return "SELECTOBJECT " + Number(record.slot); }
    std::string operator()(const meta::SelectClipRegion& record) const
    {
        return "SELECTCLIPREGION " + Number(record.slot);
    }
    std::string operator()(const meta::DeleteObject& record) const { return "DELETEOBJECT " + Number(record.slot); }
    std::string operator()(const meta::SaveDC&) const { return "SAVEDC"; }
    std::string operator()(const meta::RestoreDC& record) const { return "RESTOREDC " + Number(record.saved); }
    std::string operator()(const meta::IntersectClipRect& record) const
    {
        return Box("INTERSECTCLIPRECT", record.box);
    }
    std::string operator()(const meta::MoveTo& record) const { return At("MOVETO", record.point); }
    std::string operator()(const meta::LineTo& record) const { return At("LINETO", record.point); }
    std::string operator()(const meta::Rectangle& record) const { return Box("RECTANGLE", record.box); }
    std::string operator()(const meta::Ellipse& record) const { return Box("ELLIPSE", record.box); }
    std::string operator()(const meta::Polygon& record) const { return Points("POLYGON", record.points); }
    std::string operator()(const meta::Polyline& record) const { return Points("POLYLINE", record.points); }
    std::string operator()(const meta::UnknownRecord& record) const
    {
        std::string line = "RECORD " + Hex(record.function, 4);
        for (uint16_t word : record.params) line += " " + Hex(word, 4);
        return line;
    }
    std::string operator()(const meta::MalformedRecord&) const { return "MALFORMED"; }
};

std::string DescribeWords(std::span<const uint16_t> words)
{
    // The dump ends at the first record that does not hold its kind's layout.
    std::string text;
    // VisitRecords cannot be told to stop early, so after a malformed record this flag turns the
    // remaining visits into no-ops.
    bool stopped = false;
    const bool wellFormed = VisitRecords(words, [&](const auto& record) {
        if (stopped) return;
        text += Describe{}(record) + "\n";
        // Set after the line is added, so the malformed record itself still shows.
        stopped = std::is_same_v<std::decay_t<decltype(record)>, meta::MalformedRecord>;
    });
    // A framing failure yields no record to visit, so its line is added here, unless a malformed
    // record has already ended the text with the same word.
    if (!wellFormed && !stopped) text += "MALFORMED\n";
    return text;
}

}  // namespace

std::string DescribeMetaFileBytes(std::span<const uint8_t> bytes)
{
    return DescribeWords(WordsFromBytes(bytes));
}

std::string gdi::wmf::DescribeRecord(const MetaRecord& record) { return std::visit(Describe{}, record); }

std::string DescribeMetaFile(HMETAFILE metafile)
{
    return DescribeMetaFileBytes(GetMetaFileBytes(metafile));
}
