#pragma once
// Shared by the renderer tests: a fixture that starts every test from
// program-start state with a known colour scheme, recording a drawing into a
// metafile and reading the call stream back, and column data in real blocks.

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/column_blocks.h"
#include "document/color_schemes.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/metafile/metafile_dump.h"
#include "render/draw_context.h"
#include "render/poll_for_abort.h"
#include "tests/support/layer_state.h"

namespace render_test {

// Colours no drawing makes by accident, so the stream tells who drew what.
constexpr COLORREF kWindowColor = 0x000000A0;
constexpr COLORREF kPlotColor = 0x0000B000;
constexpr COLORREF kGridColor = 0x00C00000;
// Column c draws in kSeriesColorBase + (c mod 6).
constexpr COLORREF kSeriesColorBase = 0x00000010;

class RenderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetRenderingState();  // DrawContext and the key-press hook included
        ColorScheme& scheme = SchemeTable[0];
        scheme.colors[0] = kWindowColor;
        scheme.colors[1] = kPlotColor;
        scheme.colors[2] = kGridColor;
        for (int k = 0; k < 6; ++k)
            scheme.colors[3 + k] = kSeriesColorBase + static_cast<COLORREF>(k);
        schemeCount = 1;
    }
    void TearDown() override { ResetRenderingState(); }
};

// Puts a plot rectangle into layout, width and height included.
inline void SetPlot(PlotLayout& plot, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    plot.left = left;
    plot.top = top;
    plot.right = right;
    plot.bottom = bottom;
    plot.width = static_cast<int16_t>(right - left);
    plot.height = static_cast<int16_t>(bottom - top);
}

// The value range as the loader leaves it.
inline void SetValueRange(PlotLayout& plot, float minValue, float maxValue)
{
    plot.minValue = minValue;
    plot.maxValue = maxValue;
    plot.valueRange = maxValue - minValue;
}

// Gives the document one block per column holding these rows (every column
// the same length), unlocked, as a load leaves them.
inline void StoreColumns(const std::vector<std::vector<float>>& values)
{
    layout.columnCount = static_cast<int16_t>(values.size());
    layout.rowCount = values.empty() ? 0 : static_cast<int16_t>(values[0].size());
    ASSERT_EQ(AllocateColumns(layout, columns), 0);
    ASSERT_EQ(LockColumns(layout, columns), 0);
    for (size_t c = 0; c < values.size(); ++c)
        for (size_t r = 0; r < values[c].size(); ++r)
            columns[c].values[r] = values[c][r];
    UnlockColumns(layout, columns);
}

// Runs `draw` with DrawContext.hdc on a fresh recording and returns the
// dump of what it recorded. recordingMetafile stays as the test set it, so a
// test can also watch what a drawing selects back on other devices.
template <class Draw>
std::string Recorded(Draw draw)
{
    const HDC dc = CreateMetaFile(nullptr);
    DrawContext.hdc = dc;
    draw();
    DrawContext.hdc = HDC{};
    const HMETAFILE metafile = CloseMetaFile(dc);
    std::string dump = DescribeMetaFile(metafile);
    DeleteMetaFile(metafile);
    return dump;
}

inline std::vector<std::string> Lines(const std::string& dump)
{
    std::vector<std::string> lines;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

inline std::string JoinLines(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Outside a recording, the drawing selects the window's brush and pen back;
// in a metafile those are the stock white brush and black pen, recorded as
// created objects (slots 2 and 3): these four lines from `at` on.
inline void ExpectStockBrushThenPenSelectedBack(const std::vector<std::string>& lines, std::size_t at)
{
    ASSERT_GE(lines.size(), at + 4);
    EXPECT_EQ(lines[at], "CREATEBRUSHINDIRECT style=0 color=0x00FFFFFF hatch=0");
    EXPECT_EQ(lines[at + 1], "SELECTOBJECT 2");
    EXPECT_EQ(lines[at + 2], "CREATEPENINDIRECT style=0 width=0,0 color=0x00000000");
    EXPECT_EQ(lines[at + 3], "SELECTOBJECT 3");
}

inline bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace render_test
