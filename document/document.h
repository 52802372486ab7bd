#pragma once
// The document layer's state: the column table, the plot layout, the grid
// options, the current chart kind and scope, the flags that coordinate
// painting, printing and the clipboard, and the colour scheme table. Plain
// records in static storage, read and written in place by every part of the
// program; they live for the whole run. docs/state.md says who writes each
// and when.

#include "platform/gdi/colorref.h"
#include "platform/kernel/global_memory.h"

#include <array>
#include <cstdint>
#include <string>

enum class ChartKind : int16_t { Point = 0, Line = 1, Bar = 2 };

// The kind's name in lower case, as the command line spells it: "point",
// "line" or "bar".
const char* ChartKindName(ChartKind kind);

// The block of a column whose dataType is 1 holds 64 bytes per row.
struct DataEntry {
    uint8_t bytes[64];
};

struct DataColumn {
    int16_t dataType = 0;          // 0: one float per row in values; 1: 64-byte entries
    HGLOBAL memHandle = 0;         // the column's block, 0 = none; the record owns it
    float* values = nullptr;       // rowCount values, valid only while locked
    DataEntry* entries = nullptr;  // the block of a dataType 1 column, while locked
    ChartKind chartKind = ChartKind::Point;
    int16_t style = 0;             // index into the style table of chartKind
    int16_t transposed = 0;        // set to 0 by the loader; nothing draws by it
    int16_t lineWidth = 0;         // 0 Hair Line, -1 Thin, -2 Thick, -3 Very Thick
    int16_t pointSize = 0;         // 0 Tiny, -1 Small, -2 Large, -3 Very Large
    int16_t barWidthPercent = 0;   // width of a bar in percent of its slot
};

struct PlotLayout {
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;
    int16_t width = 0;   // right - left
    int16_t height = 0;  // bottom - top
    int16_t columnCount = 0;  // 0 = no document
    int16_t rowCount = 0;
    float valueRange = 0;  // maxValue - minValue
    float minValue = 0;
    float maxValue = 0;
};

struct GridOptions {
    int16_t showGrid = 0;
    int16_t verticalDivisions = 0;    // bands of the plot height
    int16_t horizontalDivisions = 0;  // bands of the plot width
    int16_t showLeftAxis = 0;
    int16_t showTopAxis = 0;
    int16_t showRightAxis = 0;
    int16_t showBottomAxis = 0;
    int16_t showVerticalGrid = 0;
    int16_t showHorizontalGrid = 0;
};

constexpr int kMaxColumns = 301;
constexpr int16_t ScopeAll = -1;

extern std::array<DataColumn, kMaxColumns> columns;
extern PlotLayout layout;
extern GridOptions gridOptions;
extern ChartKind currentKind;
extern int16_t Scope;  // ScopeAll or the index of the one column in scope
extern int16_t copyBitmap;
extern int16_t copyMetafile;
extern int16_t printing;
extern int16_t painting;

// The colour schemes the settings file gave (document/color_schemes.h reads
// them): a name and 73 colours each (window background, plot background,
// grid and axes, then the series colours).
constexpr int kSchemeNameSize = 30;  // 29 characters and the NUL
constexpr int kSchemeColorCount = 73;
constexpr int kMaxSchemes = 40;

struct ColorScheme {
    char name[kSchemeNameSize];
    COLORREF colors[kSchemeColorCount];
};

extern std::array<ColorScheme, kMaxSchemes> SchemeTable;
extern int16_t schemeCount;
extern int16_t currentScheme;

// Why the settings file is not used in this run ("<path>: <reason>"), empty
// while it is. Whoever would write the file leaves it alone while this is set.
extern std::string settingsFileProblem;

// Puts the records back as they are in static storage at program start:
// every column block unlocked and freed, the records zero, currentKind
// Point, an empty scheme table with scheme 0 current. For tests, which run
// one program after another.
void ResetDocumentState();
