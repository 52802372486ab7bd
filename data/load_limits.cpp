#include "data/load_limits.h"

#include "data/data_file_reader.h"
#include "data/loader.h"

bool DataFileExceedsLimits(const std::string& fileName, std::size_t columnCapacity)
{
    DataFileReader reader(fileName);
    if (!reader.IsOpen()) return false;
    int rows = 0;
    std::size_t fewestTokens = 0;
    std::string_view line;
    while (reader.NextLine(line)) {
        LineTokens tokens(line);
        std::size_t count = 0;
        for (std::string_view token; tokens.Next(token);) ++count;
        if (count == 0) continue;
        // A row past the last one kept: the file holds more than was kept.
        if (++rows > kMaxRows) return true;
        fewestTokens = rows == 1 ? count : std::min(fewestTokens, count);
    }
    return fewestTokens > columnCapacity;
}

bool LoadedDocumentWasCut(const std::string& fileName, const PlotLayout& plot,
                          std::span<const DataColumn> table)
{
    return (static_cast<std::size_t>(plot.columnCount) == table.size() || plot.rowCount == kMaxRows) &&
           DataFileExceedsLimits(fileName, table.size());
}
