#include "platform/gdi/metafile/metafile_dump.h"

#include <cstdio>
#include <memory>

#include "platform/gdi/metafile.h"
#include "platform/gdi/metafile/metafile_records.h"

using namespace gdi::wmf;

namespace {

std::string Number(int value) { return std::to_string(value); }

std::string Hex(uint32_t value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

int16_t Param(const Record& record, std::size_t index) { return AsCoordinate(record.params[index]); }

// The name and the parameters in call order, or nothing when the record is
// too short for its kind.
std::string Describe(const Record& record)
{
    const auto size = record.params.size();
    auto coordinates = [&](const char* name, std::initializer_list<std::size_t> order) {
        std::string line = name;
        for (std::size_t index : order) line += " " + Number(Param(record, index));
        return line;
    };
    auto pointList = [&](const char* name) {
        std::string line = name;
        const std::size_t count = record.params[0];
        if (size < 1 + 2 * count) return std::string();
        for (std::size_t i = 0; i < count; ++i)
            line += " " + Number(Param(record, 1 + 2 * i)) + "," + Number(Param(record, 2 + 2 * i));
        return line;
    };
    switch (record.function) {
    case META_SETWINDOWEXT:
        return size >= 2 ? coordinates("SETWINDOWEXT", {1, 0}) : "";
    case META_MOVETO:
        return size >= 2 ? coordinates("MOVETO", {1, 0}) : "";
    case META_LINETO:
        return size >= 2 ? coordinates("LINETO", {1, 0}) : "";
    case META_RECTANGLE:
        return size >= 4 ? coordinates("RECTANGLE", {3, 2, 1, 0}) : "";
    case META_ELLIPSE:
        return size >= 4 ? coordinates("ELLIPSE", {3, 2, 1, 0}) : "";
    case META_POLYGON:
        return size >= 1 ? pointList("POLYGON") : "";
    case META_POLYLINE:
        return size >= 1 ? pointList("POLYLINE") : "";
    case META_SELECTOBJECT:
        return size >= 1 ? "SELECTOBJECT " + Number(record.params[0]) : "";
    case META_SELECTCLIPREGION:
        return size >= 1 ? "SELECTCLIPREGION " + Number(record.params[0]) : "";
    case META_DELETEOBJECT:
        return size >= 1 ? "DELETEOBJECT " + Number(record.params[0]) : "";
    case META_CREATEPENINDIRECT:
        return size >= 5 ? "CREATEPENINDIRECT style=" + Number(record.params[0]) +
                               " width=" + Number(Param(record, 1)) + "," + Number(Param(record, 2)) +
                               " color=" + Hex(JoinWords(record.params[3], record.params[4]), 8)
                         : "";
    case META_CREATEBRUSHINDIRECT:
        return size >= 4 ? "CREATEBRUSHINDIRECT style=" + Number(record.params[0]) +
                               " color=" + Hex(JoinWords(record.params[1], record.params[2]), 8) +
                               " hatch=" + Number(Param(record, 3))
                         : "";
    case META_CREATEREGION:
        if (size < 11) return "";
        if (record.params[5] == 0) return "CREATEREGION empty";
        return coordinates("CREATEREGION", {7, 8, 9, 10});
    default: {
        std::string line = "RECORD " + Hex(record.function, 4);
        for (uint16_t word : record.params) line += " " + Hex(word, 4);
        return line;
    }
    }
}

std::string DescribeWords(std::span<const uint16_t> words)
{
    std::string text;
    RecordReader reader(words);
    while (auto record = reader.next()) {
        const std::string line = Describe(*record);
        if (line.empty()) return text + "MALFORMED\n";
        text += line + "\n";
    }
    if (reader.malformed()) text += "MALFORMED\n";
    return text;
}

}  // namespace

std::string DescribeMetaFileBytes(std::span<const uint8_t> bytes)
{
    return DescribeWords(WordsFromBytes(bytes));
}

std::string DescribeMetaFile(HMETAFILE metafile)
{
    return DescribeMetaFileBytes(GetMetaFileBytes(metafile));
}
