/*
 * Defines the program's shared document records and can return them to their start values. The
 * reset also releases the column blocks, which plain assignment would leak.
 */
#include "document/document.h"

// Program start: everything zero, as static storage is; start-up then sets
// currentKind to Bar before the main window exists.
std::array<DataColumn, kMaxColumns> columns{};
PlotLayout layout{};
GridOptions gridOptions{};
ChartKind currentKind = ChartKind::Point;
int16_t Scope = 0;
int16_t copyBitmap = 0;
int16_t copyMetafile = 0;
int16_t printing = 0;
int16_t painting = 0;
std::array<ColorScheme, kMaxSchemes> SchemeTable{};
int16_t schemeCount = 0;
int16_t currentScheme = 0;
std::string settingsFileProblem;

void ResetDocumentState()
{
    // Walks the whole table rather than the first columnCount records, so a block beyond the count
    // is freed too.
    for (DataColumn& column : columns) {
        // Locks are counted, so a block locked twice needs two unlocks before it is freed.
        while (GlobalLockCount(column.memHandle) > 0)
            GlobalUnlock(column.memHandle);
        if (column.memHandle != 0)
            GlobalFree(column.memHandle);
        column = DataColumn{};
    }
    layout = PlotLayout{};
    gridOptions = GridOptions{};
    currentKind = ChartKind::Point;
    Scope = 0;
    copyBitmap = copyMetafile = printing = painting = 0;
    SchemeTable = {};
    schemeCount = 0;
    currentScheme = 0;
    settingsFileProblem.clear();
}

const char* ChartKindName(ChartKind kind)
{
    switch (kind) {
    case ChartKind::Point: return "point";
    case ChartKind::Line: return "line";
    case ChartKind::Bar: return "bar";
    }
    // Reached only by a value outside the three enumerators, such as one cast from an integer.
    return "point";
}
