#include "cli/info_command.h"

#include "cli/batch_document.h"
#include "data/loader.h"
#include "document/document.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <cstdio>
#include <string>

namespace {

// The shortest text that reads back to the same number: 53.2 for the float
// nearest 53.2, not its nine digits 53.2000008.
template <typename Number>
std::string Shortest(Number value)
{
    std::array<char, 64> text;
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} ? std::string(text.data(), end) : std::string("?");
}

void PrintColumn(int index, const DataColumn& column, int rowCount)
{
    if (rowCount == 0) {
        std::printf("column %d no values\n", index);
        return;
    }
    float minimum = column.values[0];
    float maximum = minimum;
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
    const float narrowSum = fitsFloat ? static_cast<float>(sum) : 0.0f;
    const std::string sumText =
        fitsFloat && static_cast<double>(narrowSum) == sum ? Shortest(narrowSum) : Shortest(sum);
    std::printf("column %d min %s max %s sum %s\n", index, Shortest(minimum).c_str(), Shortest(maximum).c_str(),
                sumText.c_str());
}

}  // namespace

int RunInfoCommand(const std::string& fileName, bool quiet)
{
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
        std::printf("min %s\nmax %s\nrange %s\n", Shortest(layout.minValue).c_str(), Shortest(layout.maxValue).c_str(),
                    Shortest(layout.valueRange).c_str());
    if (LockColumns(layout, columns) == 0) {
        for (int c = 0; c < layout.columnCount; ++c)
            PrintColumn(c, columns[static_cast<size_t>(c)], layout.rowCount);
        UnlockColumns(layout, columns);
    }
    FreeColumns(layout, columns);
    return 0;
}
