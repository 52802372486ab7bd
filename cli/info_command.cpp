/*
 * Loads a data file into the global layout and columns and prints its figures on stdout, from the
 * whole document down to the single column. The overall range is taken from the layout as the
 * loader left it, while each column's figures are worked out here from its values, which are read
 * only while the columns are locked. The columns are freed once everything is printed.
 */
#include "cli/info_command.h"

#include "cli/batch_document.h"
#include "data/loader.h"
#include "document/document.h"
#include "document/shortest_number.h"

#include <cmath>
#include <limits>
#include <cstdio>
#include <string>

namespace {

void PrintColumn(int index, const DataColumn& column, int rowCount)
{
    if (rowCount == 0) {
        std::printf("column %d no values\n", index);
        return;
    }
    // Starting from the first row, not from 0, keeps a column of only positive or only negative
    // values right; it needs the check for no rows above.
    float minimum = column.values[0];
    float maximum = minimum;
    // Summed as double, so that adding many floats loses less to rounding.
    double sum = 0.0;
    for (int row = 0; row < rowCount; ++row) {
        float value = column.values[row];
        minimum = value < minimum ? value : minimum;
        maximum = value > maximum ? value : maximum;
        sum += value;
    }
    // A sum a float holds exactly is shown as that float: "53.2", not the
    // double's "53.20000076293945"; either reads back to the same sum.
    const bool fitsFloat = std::fabs(sum) <= std::numeric_limits<float>::max();
    // The range is tested before the cast because a double beyond the float range has no defined
    // conversion. A NaN sum fails that test too and is printed as a double.
    const float narrowSum = fitsFloat ? static_cast<float>(sum) : 0.0f;
    const std::string sumText =
        fitsFloat && static_cast<double>(narrowSum) == sum ? ShortestNumberText(narrowSum)
                                                           : ShortestNumberText(sum);
    std::printf("column %d min %s max %s sum %s\n", index, ShortestNumberText(minimum).c_str(),
                ShortestNumberText(maximum).c_str(), sumText.c_str());
}

}  // namespace

int RunInfoCommand(const std::string& fileName, bool quiet)
{
    // Set ahead of the load, which makes the new columns of this kind.
    currentKind = ChartKind::Bar;
    bool ragged = false;
    BatchDataFile file(fileName, quiet);
    if (Problem problem = LoadBatchDataFile(file, &ragged)) return Report(problem);

    std::printf("rows %d\ncolumns %d\nragged %d\n", layout.rowCount, layout.columnCount, ragged ? 1 : 0);
    // Without stored rows the value range holds the loader's starting
    // values, which are no figures of the file.
    if (layout.rowCount == 0)
        std::printf("no values\n");
    else
        std::printf("min %s\nmax %s\nrange %s\n", ShortestNumberText(layout.minValue).c_str(),
                    ShortestNumberText(layout.maxValue).c_str(), ShortestNumberText(layout.valueRange).c_str());
    // A result of 0 means the columns are locked, and only then may they be read and must they be
    // unlocked.
    if (LockColumns(layout, columns) == 0) {
        for (int c = 0; c < layout.columnCount; ++c)
            PrintColumn(c, columns[static_cast<size_t>(c)], layout.rowCount);
        UnlockColumns(layout, columns);
    }
    FreeColumns(layout, columns);
    return 0;
}
