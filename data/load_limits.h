#pragma once
// Whether a data file holds more than a document keeps: rows beyond the
// 16384th, or more columns than the column table holds.

#include "document/document.h"

#include <cstddef>
#include <span>
#include <string>

bool DataFileExceedsLimits(const std::string& fileName, std::size_t columnCapacity);

// Whether the document just loaded from fileName was cut to those limits.
// Only a document at a limit can have been: only then is the file read again.
bool LoadedDocumentWasCut(const std::string& fileName, const PlotLayout& plot,
                          std::span<const DataColumn> table);

// What the user is told when it was, in the window and by the batch commands.
inline constexpr char kDataFileCutMessage[] =
    "This data file holds more than 16384 rows or 301 columns.\n"
    "Only the first 16384 rows and 301 columns are shown.";
