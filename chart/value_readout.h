#pragma once
// What lies under a point of the plot, for the window's value readout: the
// bar, the marker or line point, or the row there. Found from the document
// and the layout by the renderers' own placing of bars (DrawnBarSpan), rows
// (RowPosition) and values (ValueToY), so that it names what the chart
// shows; it draws nothing, and costs a binary search over the rows of each
// column, never a drawing.

#include "document/document.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct ReadoutValue {
    int16_t column;  // from 0
    float value;
};

struct ValueReadout {
    enum class Kind {
        Bar,    // the bar under the pointer, or the topmost whose slot holds it
        Point,  // a marker or line point within a few pixels
        Row,    // no point near: the row under the pointer, every point and line column's value
    };
    Kind kind = Kind::Row;
    int32_t row = 0;  // from 0
    // One value for a bar or a point; for a row, the values of the columns
    // drawn as points or lines, in column order.
    std::vector<ReadoutValue> values;
    // For a row: whether those are all the document's columns (a chart of
    // points and lines only), so that their order names them.
    bool everyColumn = true;
};

// How far from a marker's or line point's centre, beyond half its size, the
// pointer still names it.
constexpr int kReadoutNearPixels = 4;

// What is under (x, y), in the plot's coordinates; nothing outside the plot
// rectangle, without a document, or where no bar stands and no point or line
// is drawn. The columns' values must be locked.
std::optional<ValueReadout> ReadoutAt(const PlotLayout& shown, std::span<const DataColumn> table, int x, int y);

// The same for the document: its columns locked for the look and unlocked
// again. Nothing when they cannot be locked.
std::optional<ValueReadout> ReadoutOfDocument(PlotLayout& plot, std::span<DataColumn> table, int x, int y);

// The tooltip's text, rows and columns counted from 1: "Column 3, row 120:
// 4.25" for a bar or a point, "Row 120: 4.25, 3, 7.5" for a row of a chart of
// points and lines only, "Row 120: 4.25 (column 2), 7.5 (column 3)" for one
// that also has bars. A row lists at most kMostListedValues values and says
// how many more there are.
constexpr int kMostListedValues = 12;
std::string ReadoutText(const ValueReadout& readout);
