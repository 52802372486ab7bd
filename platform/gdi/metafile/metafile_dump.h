#pragma once
// A readable text dump of a recording, one decoded record per line, for
// tests that compare the exact call stream of a drawing. Parameters are
// listed in the order the drawing call takes them, e.g.
//   CREATEBRUSHINDIRECT style=0 color=0x00C0C0C0 hatch=0
//   SELECTOBJECT 0
//   RECTANGLE 5 8 11 21
//   SAVEDC
//   INTERSECTCLIPRECT 97 47 144 201
//   RESTOREDC -1
// The header and the end record are not listed; an unknown record shows its
// function number and its parameter words.

#include <cstdint>
#include <span>
#include <string>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/metafile/metafile_codec.h"

std::string DescribeMetaFile(HMETAFILE metafile);
// The records of standard metafile bytes (no placeable header); a malformed
// stream ends the dump with a line "MALFORMED".
std::string DescribeMetaFileBytes(std::span<const uint8_t> bytes);

namespace gdi::wmf {
// The dump's line of one record, without its line end.
std::string DescribeRecord(const MetaRecord& record);
}  // namespace gdi::wmf
