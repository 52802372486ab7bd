#pragma once
// The movable blocks that hold the columns' values: one per column of the
// document. Every reader of values brackets its reads with LockColumns and
// UnlockColumns.

#include "document/document.h"

#include <cstdint>
#include <span>

// The same numbers as the loader's results for these failures.
constexpr int16_t kBlockNoMemory = -2;
constexpr int16_t kBlockLockFailed = -3;

// Blocks of plot.rowCount rows, zero-filled, or with ColumnFill::Overwrite
// as they come: for a writer that sets every row of them (ClearColumnRows
// clears the rows it leaves out).
enum class ColumnFill { Zero, Overwrite };
int16_t AllocateColumns(PlotLayout& plot, std::span<DataColumn> table,
                        ColumnFill fill = ColumnFill::Zero);  // 0 or -2
// Sets the values of rows [firstRow, endRow) of the columns, locked, to 0.
void ClearColumnRows(std::span<DataColumn> document, int firstRow, int endRow);
int16_t LockColumns(PlotLayout& plot, std::span<DataColumn> table);      // 0 or -3
void UnlockColumns(PlotLayout& plot, std::span<DataColumn> table);
int16_t FreeColumns(PlotLayout& plot, std::span<DataColumn> table);      // 0
