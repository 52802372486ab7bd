#include "data/loader.h"

#include "data/data_file_reader.h"
#include "data/row_reading.h"
#include "data/sliced_passes.h"

namespace {

constexpr float kMinValueCeiling = 999999.0f;
constexpr float kMaxValueFloor = -999999.0f;

// The count pass line by line: rows up to rowLimit, the fewest tokens of
// any, whether any two differ.
CountedRows CountRowsLineByLine(DataFileReader& reader, int rowLimit)
{
    CountedRows counted;
    std::string_view line;
    while (counted.rows < rowLimit && reader.NextLine(line)) {
        int tokens = CountTokens(line);
        if (tokens == 0)
            continue;
        ++counted.rows;
        if (counted.rows == 1) {
            counted.fewestTokens = tokens;
        } else if (tokens != counted.fewestTokens) {
            counted.ragged = true;
            counted.fewestTokens = std::min(counted.fewestTokens, tokens);
        }
    }
    return counted;
}

// The parse pass line by line: stops after the line that holds the last
// counted row, whatever follows (the file may have grown since), so nothing
// is stored beyond the blocks. Returns the rows stored.
int ParseRowsLineByLine(DataFileReader& reader, std::span<DataColumn> document, int countedRows)
{
    int linesWithTokens = 0;  // rows as the count pass counted them
    int storedRows = 0;
    std::string_view line;
    while (linesWithTokens < countedRows && reader.NextLine(line)) {
        LineTokens tokens(line);
        std::string_view first;
        if (!tokens.Next(first))
            continue;
        ++linesWithTokens;
        const int row = storedRows;
        if (ReadRow(first, tokens, document.size(), [&](size_t c, float value) { document[c].values[row] = value; }))
            ++storedRows;
    }
    return storedRows;
}

void ComputeValueRange(PlotLayout& layout, std::span<DataColumn> document)
{
    layout.minValue = kMinValueCeiling;
    layout.maxValue = kMaxValueFloor;
    for (DataColumn& column : document) {
        column.barWidthPercent = 100;
        for (float value : std::span<const float>(column.values, static_cast<size_t>(layout.rowCount))) {
            if (value > layout.maxValue)
                layout.maxValue = value;
            if (value < layout.minValue)
                layout.minValue = value;
        }
    }
    layout.valueRange = layout.maxValue - layout.minValue;
}

void SetColumnDefaults(const PlotLayout& layout, std::span<DataColumn> document)
{
    bool longSeries = layout.rowCount > 50;
    for (DataColumn& column : document) {
        column.dataType = 0;
        column.transposed = 0;
        column.chartKind = currentKind;
        column.style = 0;
        column.lineWidth = longSeries ? 0 : -2;
        column.pointSize = longSeries ? 0 : -1;
    }
}

}  // namespace

CountedRows CountDataRows(DataFileReader& reader, int rowLimit)
{
    return LoaderThreadCount() > 1 ? CountRowsInSlices(reader, rowLimit) : CountRowsLineByLine(reader, rowLimit);
}

// Notes what the reader found; false when it failed.
bool Noted(const DataFileReader& reader, DataFileAccess* access)
{
    if (access) {
        access->file = reader.Identity();
        access->error = reader.Error();
    }
    return !reader.Error();
}

int16_t CountDataFile(const std::string& fileName, PlotLayout& plot, std::span<DataColumn> table,
                      DataFileAccess* access)
{
    plot.rowCount = 0;
    plot.columnCount = 0;
    DataFileReader reader(fileName);
    if (!Noted(reader, access))
        return -1;

    const CountedRows counted = CountDataRows(reader, kMaxRows);
    if (!Noted(reader, access))
        return -1;
    plot.rowCount = static_cast<int16_t>(counted.rows);
    // Tokens beyond the table's capacity are ignored like a ragged row's surplus.
    plot.columnCount =
        static_cast<int16_t>(std::min<size_t>(static_cast<size_t>(counted.fewestTokens), table.size()));
    return counted.ragged ? 1 : 0;
}

int16_t ParseDataFile(const std::string& fileName, PlotLayout& plot, std::span<DataColumn> table,
                      DataFileAccess* access)
{
    DataFileReader reader(fileName, access ? access->file : std::nullopt);
    std::span<DataColumn> document = table.first(static_cast<size_t>(plot.columnCount));
    // The blocks may come uncleared: what no row set (dropped rows, a file
    // cut short or gone) reads as 0.
    if (!Noted(reader, access)) {
        ClearColumnRows(document, 0, plot.rowCount);
        return -1;
    }
    const int storedRows = LoaderThreadCount() > 1 ? ParseRowsInSlices(reader, document, plot.rowCount)
                                                   : ParseRowsLineByLine(reader, document, plot.rowCount);
    ClearColumnRows(document, storedRows, plot.rowCount);
    if (!Noted(reader, access))
        return -1;
    // Rows dropped by a ";" are not rows: no line set their values.
    plot.rowCount = static_cast<int16_t>(storedRows);
    ComputeValueRange(plot, document);
    return 0;
}

LoadResult LoadDataFile(const std::string& fileName, PlotLayout& plot, std::span<DataColumn> table,
                        int16_t* countResult, std::error_code* failure)
{
    DataFileAccess access;
    int16_t counted = CountDataFile(fileName, plot, table, &access);
    if (countResult)
        *countResult = counted;
    if (failure)
        *failure = access.error;
    if (counted < 0)
        return LoadOpenFailed;
    // Every row the parse pass keeps is written whole; it clears the rest.
    if (AllocateColumns(plot, table, ColumnFill::Overwrite) < 0)
        return LoadNoMemory;
    if (LockColumns(plot, table) == LoadLockFailed)
        return LoadLockFailed;
    // The file went away between the passes: a failure, not an empty success.
    int16_t parsed = ParseDataFile(fileName, plot, table, &access);
    if (failure)
        *failure = access.error;
    std::span<DataColumn> document = table.first(static_cast<size_t>(plot.columnCount));
    SetColumnDefaults(plot, document);
    UnlockColumns(plot, table);
    return parsed < 0 ? LoadOpenFailed : LoadOk;
}

std::string LoadFailureText(LoadResult result, std::error_code failure)
{
    switch (result) {
    case LoadOk: return "";
    case LoadNoMemory: return "not enough memory for the columns";
    case LoadLockFailed: return "the column memory cannot be locked";
    case LoadOpenFailed: break;
    }
    return failure ? failure.message() : "the file cannot be read";
}
