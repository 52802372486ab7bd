#include "tests/bars/bar_test_support.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "bars/bar_chart.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/metafile/metafile_dump.h"
#include "render/draw_context.h"
#include "tests/support/program_state.h"

namespace {

std::string Hex(COLORREF color)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", color);
    return text;
}

COLORREF ColorOf(const std::string& line)
{
    const auto at = line.find("color=0x");
    return at == std::string::npos ? 0 : static_cast<COLORREF>(std::stoul(line.substr(at + 8, 8), nullptr, 16));
}

std::string NameOf(const std::string& line, const ObjectNames& names)
{
    const COLORREF color = ColorOf(line);
    if (line.starts_with("CREATEBRUSHINDIRECT")) {
        const auto known = names.brushes.find(color);
        return known != names.brushes.end() ? known->second : "brush " + Hex(color);
    }
    if (line.starts_with("CREATEPENINDIRECT")) {
        if (line.starts_with("CREATEPENINDIRECT style=5"))
            return "NULL_PEN";
        const auto known = names.pens.find(color);
        return known != names.pens.end() ? known->second : "pen " + Hex(color);
    }
    return "region" + line.substr(std::string("CREATEREGION").size());
}

}  // namespace

const ObjectNames& StyleObjectNames()
{
    static const ObjectNames names{
        {{kFace, "brush"}, {kLight, "lightBrush"}, {kDark, "darkBrush"}, {0x00FFFFFF, "WHITE_BRUSH"}},
        {{kOutline, "pen"}},
    };
    return names;
}

std::string Symbolic(const std::string& dump, const ObjectNames& names)
{
    // The recorder gives each object the lowest free slot; a player does the
    // same, and so does this.
    std::vector<std::string> slots;
    std::istringstream lines(dump);
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("CREATE")) {
            std::size_t slot = 0;
            while (slot < slots.size() && !slots[slot].empty())
                ++slot;
            if (slot == slots.size())
                slots.emplace_back();
            slots[slot] = NameOf(line, names);
            continue;
        }
        const auto space = line.find(' ');
        const std::string record = line.substr(0, space);
        if (record == "SELECTOBJECT" || record == "DELETEOBJECT" || record == "SELECTCLIPREGION") {
            const std::size_t slot = std::stoul(line.substr(space + 1));
            const std::string name = slot < slots.size() ? slots[slot] : "slot?";
            if (record == "SELECTOBJECT")
                out += "select " + name + "\n";
            else if (record == "SELECTCLIPREGION")
                out += "clip" + name.substr(std::string("region").size()) + "\n";
            else {
                out += "delete " + name + "\n";
                if (slot < slots.size())
                    slots[slot].clear();
            }
            continue;
        }
        out += line + "\n";
    }
    return out;
}

void ResetForBarTest()
{
    ResetProgramState();
    DrawContext = DrawingState{};
    SeedRandom(1);
}

std::string RecordStyle(int16_t style, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    const HDC dc = CreateMetaFile(nullptr);
    DrawContext.hdc = dc;
    DrawContext.recordingMetafile = 1;
    DrawContext.brush = CreateSolidBrush(kFace);
    DrawContext.lightBrush = CreateSolidBrush(kLight);
    DrawContext.darkBrush = CreateSolidBrush(kDark);
    DrawContext.pen = CreatePen(PS_SOLID, 0, kOutline);
    SelectObject(dc, DrawContext.brush);
    SelectObject(dc, DrawContext.pen);
    DrawBarStyle(style, left, top, right, bottom);
    const HMETAFILE recording = CloseMetaFile(dc);
    const std::string dump = DescribeMetaFile(recording);
    DeleteMetaFile(recording);
    DeleteObject(DrawContext.pen);
    DeleteObject(DrawContext.brush);
    DeleteObject(DrawContext.lightBrush);
    DeleteObject(DrawContext.darkBrush);
    DrawContext.recordingMetafile = 0;

    const std::string calls = Symbolic(dump, StyleObjectNames());
    const std::string setup = "select brush\nselect pen\n";
    EXPECT_TRUE(calls.starts_with(setup)) << calls;
    return calls.starts_with(setup) ? calls.substr(setup.size()) : calls;
}
