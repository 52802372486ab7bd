#pragma once
// The data file loader: a count pass fixes the numbers of rows and columns,
// one movable block per column is allocated and locked, a parse pass stores
// the values and the value range, and every column gets its defaults.

#include "data/data_file_reader.h"
#include "data/sliced_passes.h"
#include "document/column_blocks.h"
#include "document/document.h"

#include "platform/kernel/file_identity.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <system_error>

enum LoadResult : int16_t {
    LoadOk = 0,
    LoadOpenFailed = -1,  // the file cannot be opened (or read)
    LoadNoMemory = kBlockNoMemory,    // a column block cannot be allocated
    LoadLockFailed = kBlockLockFailed,  // a column block cannot be locked
};

// At most this many rows are read: a column block is addressed by 16-bit
// byte offsets of 4-byte values.
constexpr int kMaxRows = 16384;

// Which file a pass read, and why it could not. The parse pass reads only
// the file the count pass read.
struct DataFileAccess {
    std::optional<FileIdentity> file;
    std::error_code error;
};

// Runs the whole load. countResult, when given, receives CountDataFile's
// result (1 = the rows differ in length). On failure errno tells why the file
// could not be read, and failure (when given) says so in full, also for what
// errno has no word for (not a regular file, UTF-16 text).
LoadResult LoadDataFile(const std::string& fileName, PlotLayout& plot, std::span<DataColumn> table,
                        int16_t* countResult = nullptr, std::error_code* failure = nullptr);

// The count pass: sets rowCount and columnCount; returns 0 when all rows have
// the same length, 1 for a ragged file, -1 when the file cannot be read.
int16_t CountDataFile(const std::string& fileName, PlotLayout& plot, std::span<DataColumn> table,
                      DataFileAccess* access = nullptr);

// The parse pass into the locked blocks: stores the values, sets rowCount to
// the rows actually stored, computes the value range and gives every column
// barWidthPercent 100. Returns 0, or -1 when the file cannot be read (or is
// not the file access names).
int16_t ParseDataFile(const std::string& fileName, PlotLayout& plot, std::span<DataColumn> table,
                      DataFileAccess* access = nullptr);

// The count pass over the rest of the reader's text, up to rowLimit rows:
// over slices on several threads where the process may run on more than
// one processor.
CountedRows CountDataRows(DataFileReader& reader, int rowLimit);

// A failed load in words: why the file could not be read, or that memory ran out.
std::string LoadFailureText(LoadResult result, std::error_code failure);
