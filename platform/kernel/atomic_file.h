#pragma once

#include <filesystem>
#include <string_view>

// Replaces the file at path with contents: the bytes go to a temporary file in
// the same folder, are flushed to disk, and the temporary file is renamed over
// path. Either the old or the new contents is there afterwards, never a mix.
// An existing file keeps its permission bits. Returns false (errno set) when
// anything failed; the temporary file is then removed.
bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view contents);
