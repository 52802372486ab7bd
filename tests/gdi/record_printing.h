#pragma once
// Failure messages show metafile records as the dump's lines.

#include <ostream>

#include "platform/gdi/metafile/metafile_codec.h"
#include "platform/gdi/metafile/metafile_dump.h"

namespace gdi::wmf::meta {
// Found for MetaRecord values through the namespace of its alternatives.
inline void PrintTo(const MetaRecord& record, std::ostream* out) { *out << DescribeRecord(record); }
}  // namespace gdi::wmf::meta
