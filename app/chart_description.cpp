#include "app/chart_description.h"

#include <algorithm>
#include <vector>

namespace {

std::string Counted(int count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "Bar", "Bar and line", "Bar, line and point": each kind the columns are
// drawn in, in the order the first column of each comes.
std::string KindsInOrder(std::span<const DataColumn> drawn)
{
    std::vector<ChartKind> kinds;
    for (const DataColumn& column : drawn)
        if (std::ranges::find(kinds, column.chartKind) == kinds.end()) kinds.push_back(column.chartKind);
    std::string words;
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (i > 0) words += i + 1 == kinds.size() ? " and " : ", ";
        words += ChartKindName(kinds[i]);
    }
    if (!words.empty()) words[0] = static_cast<char>(words[0] - 'a' + 'A');
    return words;
}

}  // namespace

std::string DescribeChart(const PlotLayout& plot, std::span<const DataColumn> table)
{
    const int count = std::clamp<int>(plot.columnCount, 0, static_cast<int>(table.size()));
    if (count == 0) return "No data file loaded";
    return KindsInOrder(table.first(static_cast<size_t>(count))) + " chart, " + Counted(count, "column", "columns") +
           ", " + Counted(std::max<int>(plot.rowCount, 0), "row", "rows");
}
