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

int16_t AllocateColumns(PlotLayout& plot, std::span<DataColumn> table);  // 0 or -2
int16_t LockColumns(PlotLayout& plot, std::span<DataColumn> table);      // 0 or -3
void UnlockColumns(PlotLayout& plot, std::span<DataColumn> table);
int16_t FreeColumns(PlotLayout& plot, std::span<DataColumn> table);      // 0
