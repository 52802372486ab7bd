/*
 * Manages one movable memory block per document column. A caller allocates, locks, uses the
 * pointers that LockColumns stores in the records, unlocks and in the end frees. When a column
 * fails to allocate or lock, the columns handled before it are undone and an error code is
 * returned.
 */
#include "document/column_blocks.h"

#include <algorithm>

namespace {

DWORD BlockBytes(const DataColumn& column, int16_t rowCount)
{
    DWORD bytesPerRow = column.dataType == 1 ? sizeof(DataEntry) : sizeof(float);
    // For 100 rows this gives 400 bytes of floats, or 6400 bytes of 64-byte entries.
    return static_cast<DWORD>(rowCount) * bytesPerRow;
}

// The records of the document, never more than the table holds.
std::span<DataColumn> DocumentColumns(const PlotLayout& plot, std::span<DataColumn> table)
{
    // A negative count is taken as no columns; cast to size_t it would turn huge and select the
    // whole table.
    size_t count = plot.columnCount > 0 ? static_cast<size_t>(plot.columnCount) : 0;
    return table.first(std::min(count, table.size()));
}

}  // namespace

int16_t AllocateColumns(PlotLayout& plot, std::span<DataColumn> table, ColumnFill fill)
{
    std::span<DataColumn> document = DocumentColumns(plot, table);
    for (size_t i = 0; i < document.size(); ++i) {
        DataColumn& column = document[i];
        // The record may still own a block from an earlier document, so its handle must be 0 or
        // valid on entry.
        if (column.memHandle != 0)
            GlobalFree(column.memHandle);
        const DWORD bytes = BlockBytes(column, plot.rowCount);
        column.memHandle = fill == ColumnFill::Zero ? GlobalAlloc(GMEM_MOVEABLE, bytes) : GlobalAllocForOverwrite(bytes);
        if (column.memHandle == 0) {
            // Counts down from the column before the failed one: with i = 2 it frees 1, then 0,
            // and with i = 0 nothing. Testing before the decrement keeps the unsigned index from
            // wrapping inside the body.
            for (size_t j = i; j-- > 0;) {
                GlobalFree(document[j].memHandle);
                document[j].memHandle = 0;
            }
            return kBlockNoMemory;
        }
    }
    return 0;
}

void ClearColumnRows(std::span<DataColumn> document, int firstRow, int endRow)
{
    // An empty or reversed range has to stop here, since std::fill needs a start that does not lie
    // past its end.
    if (firstRow >= endRow)
        return;
    for (DataColumn& column : document)
        if (column.values)
            std::fill(column.values + firstRow, column.values + endRow, 0.0f);
}

int16_t LockColumns(PlotLayout& plot, std::span<DataColumn> table)
{
    std::span<DataColumn> document = DocumentColumns(plot, table);
    for (size_t i = 0; i < document.size(); ++i) {
        DataColumn& column = document[i];
        void* address = GlobalLock(column.memHandle);
        if (!address) {
            for (size_t j = i; j-- > 0;)
                GlobalUnlock(document[j].memHandle);
            return kBlockLockFailed;
        }
        if (column.dataType == 1)
            column.entries = static_cast<DataEntry*>(address);
        else
            column.values = static_cast<float*>(address);
    }
    return 0;
}

void UnlockColumns(PlotLayout& plot, std::span<DataColumn> table)
{
    for (DataColumn& column : DocumentColumns(plot, table))
        GlobalUnlock(column.memHandle);
}

int16_t FreeColumns(PlotLayout& plot, std::span<DataColumn> table)
{
    for (DataColumn& column : DocumentColumns(plot, table)) {
        if (column.memHandle != 0) {
            GlobalFree(column.memHandle);
            column.memHandle = 0;
        }
    }
    // Done after the loop, which takes its columns from this count. With 0 stored, a second call
    // finds nothing to free.
    plot.columnCount = 0;
    return 0;
}
