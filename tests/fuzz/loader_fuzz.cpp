// Feeds arbitrary bytes to the data file loader as a file, and checks what
// every load must leave behind: a document within the table's limits, finite
// values, a consistent value range and no lock left over.

#include "data/loader.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void CheckDocument(int16_t ragged)
{
    Require(ragged == 0 || ragged == 1);
    Require(layout.columnCount >= 0 && layout.columnCount <= kMaxColumns);
    Require(layout.rowCount >= 0 && layout.rowCount <= kMaxRows);
    Require(layout.valueRange == layout.maxValue - layout.minValue);
    if (layout.rowCount == 0 || layout.columnCount == 0)
        return;
    Require(layout.minValue <= layout.maxValue);
    Require(LockColumns(layout, columns) == 0);
    for (int c = 0; c < layout.columnCount; ++c) {
        const DataColumn& column = columns[static_cast<size_t>(c)];
        Require(column.barWidthPercent == 100 && column.style == 0);
        for (int r = 0; r < layout.rowCount; ++r) {
            float value = column.values[r];
            Require(std::isfinite(value));
            Require(value >= layout.minValue && value <= layout.maxValue);
        }
    }
    UnlockColumns(layout, columns);
    for (int c = 0; c < layout.columnCount; ++c)
        Require(GlobalLockCount(columns[static_cast<size_t>(c)].memHandle) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const int file = ::memfd_create("vantrel-fuzz.dat", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(file);
    Require(file >= 0);
    Require(::ftruncate(file, 0) == 0);
    Require(::pwrite(file, data, size, 0) == static_cast<ssize_t>(size));

    currentKind = ChartKind::Bar;
    int16_t ragged = -1;
    if (LoadDataFile(path, layout, columns, &ragged) == LoadOk)
        CheckDocument(ragged);
    // Free every block, also those beyond a smaller document.
    layout.columnCount = kMaxColumns;
    FreeColumns(layout, columns);
    Require(GlobalBlockCount() == 0);
    return 0;
}
