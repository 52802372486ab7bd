#include "cli/info_command.h"

#include "cli/batch_document.h"
#include "data/loader.h"
#include "document/document.h"

#include <cstdio>
#include <limits>

namespace {

// Without rows a column has no smallest or largest value: NaN says so.
void PrintColumn(int index, const DataColumn& column, int rowCount)
{
    float minimum = rowCount > 0 ? column.values[0] : std::numeric_limits<float>::quiet_NaN();
    float maximum = minimum;
    double sum = 0.0;
    for (int row = 0; row < rowCount; ++row) {
        float value = column.values[row];
        minimum = value < minimum ? value : minimum;
        maximum = value > maximum ? value : maximum;
        sum += value;
    }
    std::printf("column %d min %.9g max %.9g sum %.17g\n", index, minimum, maximum, sum);
}

}  // namespace

int RunInfoCommand(const std::string& fileName)
{
    currentKind = ChartKind::Bar;
    bool ragged = false;
    BatchDataFile file(fileName);
    if (Problem problem = LoadBatchDataFile(file, &ragged)) return Report(problem);

    std::printf("rows %d\ncolumns %d\nragged %d\n", layout.rowCount, layout.columnCount, ragged ? 1 : 0);
    std::printf("min %.9g\nmax %.9g\nrange %.9g\n", layout.minValue, layout.maxValue, layout.valueRange);
    if (LockColumns(layout, columns) == 0) {
        for (int c = 0; c < layout.columnCount; ++c)
            PrintColumn(c, columns[static_cast<size_t>(c)], layout.rowCount);
        UnlockColumns(layout, columns);
    }
    FreeColumns(layout, columns);
    return 0;
}
