#pragma once
// A list box of a directory in a dialog, on the Linux file system: the files
// whose names match a pattern, then "[..]" to go up and every subdirectory as
// "[name]". "/" separates directories; patterns ("*", "?", "[...]") match
// without regard to case, so "*.DAT" finds data.dat. Hidden entries (names
// starting with ".") are not listed. Linux has no drives: DDL_DRIVES adds
// nothing.

#include "platform/user/user_types.h"

#include <cstdint>
#include <span>
#include <string_view>

// pathSpec holds a pattern, optionally behind a directory ("data/*.TXT"), or
// a directory alone (which lists all its files). The directory becomes the
// current one; the list box listBoxId is filled, the static staticId (0: none)
// shows the current directory's full path, and pathSpec is left holding the
// pattern alone. Returns 0 and changes nothing when the directory cannot be
// entered.
int16_t DlgDirList(HWND dialog, std::span<char> pathSpec, uint16_t listBoxId, uint16_t staticId,
                   uint16_t attributes);

// Copies the list box's selected entry into buffer (cut to fit): a file's
// name as it is, a directory's as "name/". Returns true for a directory,
// false for a file or when nothing is selected (buffer then empty).
bool DlgDirSelect(HWND dialog, std::span<char> buffer, uint16_t listBoxId);

// The row of the list box that shows exactly text (case counts, as in the
// names) as a directory's entry ("[name]") when directory is true, or as a
// file's when false; -1 when there is none. A file whose name has brackets
// is never taken for a directory, nor a directory for such a file.
int FindListedEntry(HWND dialog, uint16_t listBoxId, std::string_view text, bool directory);
