#pragma once
// Whether a data file holds more than a document keeps: rows beyond the
// 16384th, or more columns than the column table holds.

#include <cstddef>
#include <string>

bool DataFileExceedsLimits(const std::string& fileName, std::size_t columnCapacity);
