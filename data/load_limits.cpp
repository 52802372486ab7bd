/*
 * Repeats the loader's count pass over a file to tell whether loading left rows or columns out.
 */
#include "data/load_limits.h"

#include "data/data_file_reader.h"
#include "data/loader.h"

bool DataFileExceedsLimits(const std::string& fileName, std::size_t columnCapacity)
{
    DataFileReader reader(fileName);
    if (!reader.IsOpen()) return false;
    // One row past the last one kept shows that the file holds more.
    const CountedRows counted = CountDataRows(reader, kMaxRows + 1);
    // The shortest row decides: a file with rows of 300 and 305 tokens fits 301 columns.
    return counted.rows > kMaxRows || static_cast<std::size_t>(counted.fewestTokens) > columnCapacity;
}

bool LoadedDocumentWasCut(const std::string& fileName, const PlotLayout& plot,
                          std::span<const DataColumn> table)
{
    // CountDataFile caps columnCount at table.size(), so equality alone cannot tell a full table
    // from a cut one.
    return (static_cast<std::size_t>(plot.columnCount) == table.size() || plot.rowCount == kMaxRows) &&
           DataFileExceedsLimits(fileName, table.size());
}
