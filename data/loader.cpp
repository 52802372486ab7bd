#include "data/loader.h"

#include "data/data_file_reader.h"
#include "data/number_token.h"

namespace {

constexpr float kMinValueCeiling = 999999.0f;
constexpr float kMaxValueFloor = -999999.0f;

int CountTokens(std::string_view line)
{
    LineTokens tokens(line);
    int count = 0;
    for (std::string_view token; tokens.Next(token);)
        ++count;
    return count;
}

// Stores the row whose first token is `token` as value `row` of each column;
// false when the row ends early or a ";" token among its first columns drops it.
bool StoreRow(std::string_view token, LineTokens& tokens, std::span<DataColumn> document, int row)
{
    for (size_t c = 0; c < document.size(); ++c) {
        if (c > 0 && !tokens.Next(token))
            return false;
        if (token.front() == ';')
            return false;
        document[c].values[row] = ConvertNumberToken(token);
    }
    return true;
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

    int16_t ragged = 0;
    int rows = 0;
    int fewestTokens = 0;
    std::string_view line;
    while (rows < kMaxRows && reader.NextLine(line)) {
        int tokens = CountTokens(line);
        if (tokens == 0)
            continue;
        ++rows;
        if (rows == 1) {
            fewestTokens = tokens;
        } else if (tokens != fewestTokens) {
            ragged = 1;
            fewestTokens = std::min(fewestTokens, tokens);
        }
    }
    if (!Noted(reader, access))
        return -1;
    plot.rowCount = static_cast<int16_t>(rows);
    // Tokens beyond the table's capacity are ignored like a ragged row's surplus.
    plot.columnCount = static_cast<int16_t>(std::min<size_t>(static_cast<size_t>(fewestTokens), table.size()));
    return ragged;
}

int16_t ParseDataFile(const std::string& fileName, PlotLayout& plot, std::span<DataColumn> table,
                      DataFileAccess* access)
{
    DataFileReader reader(fileName, access ? access->file : std::nullopt);
    if (!Noted(reader, access))
        return -1;

    std::span<DataColumn> document = table.first(static_cast<size_t>(plot.columnCount));
    const int countedRows = plot.rowCount;
    int linesWithTokens = 0;  // rows as the count pass counted them
    int storedRows = 0;
    std::string_view line;
    // Stop after the line that holds the last counted row, whatever follows
    // (the file may have grown since): storedRows stays below countedRows, so
    // nothing is stored beyond the blocks.
    while (linesWithTokens < countedRows && reader.NextLine(line)) {
        LineTokens tokens(line);
        std::string_view first;
        if (!tokens.Next(first))
            continue;
        ++linesWithTokens;
        if (StoreRow(first, tokens, document, storedRows))
            ++storedRows;
    }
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
    if (AllocateColumns(plot, table) < 0)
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
