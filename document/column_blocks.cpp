#include "document/column_blocks.h"

#include <algorithm>

namespace {

DWORD BlockBytes(const DataColumn& column, int16_t rowCount)
{
    DWORD bytesPerRow = column.dataType == 1 ? sizeof(DataEntry) : sizeof(float);
    return static_cast<DWORD>(rowCount) * bytesPerRow;
}

// The records of the document, never more than the table holds.
std::span<DataColumn> DocumentColumns(const PlotLayout& layout, std::span<DataColumn> columns)
{
    size_t count = layout.columnCount > 0 ? static_cast<size_t>(layout.columnCount) : 0;
    return columns.first(std::min(count, columns.size()));
}

}  // namespace

int16_t AllocateColumns(PlotLayout& layout, std::span<DataColumn> columns)
{
    std::span<DataColumn> document = DocumentColumns(layout, columns);
    for (size_t i = 0; i < document.size(); ++i) {
        DataColumn& column = document[i];
        if (column.memHandle != 0)
            GlobalFree(column.memHandle);
        column.memHandle = GlobalAlloc(GMEM_MOVEABLE, BlockBytes(column, layout.rowCount));
        if (column.memHandle == 0) {
            for (size_t j = i; j-- > 0;) {
                GlobalFree(document[j].memHandle);
                document[j].memHandle = 0;
            }
            return kBlockNoMemory;
        }
    }
    return 0;
}

int16_t LockColumns(PlotLayout& layout, std::span<DataColumn> columns)
{
    std::span<DataColumn> document = DocumentColumns(layout, columns);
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

void UnlockColumns(PlotLayout& layout, std::span<DataColumn> columns)
{
    for (DataColumn& column : DocumentColumns(layout, columns))
        GlobalUnlock(column.memHandle);
}

int16_t FreeColumns(PlotLayout& layout, std::span<DataColumn> columns)
{
    for (DataColumn& column : DocumentColumns(layout, columns)) {
        if (column.memHandle != 0) {
            GlobalFree(column.memHandle);
            column.memHandle = 0;
        }
    }
    layout.columnCount = 0;
    return 0;
}
