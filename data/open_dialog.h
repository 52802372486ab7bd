#pragma once
// The open data file dialog ("FILEOPEN"): the data files of a directory
// (pattern "*.DAT" at every start), its subdirectories to walk into, and an
// edit control for a name or a new pattern. On Open with a plain name the
// dialog ends with 1 and leaves the name in fileName, ".DAT" added when the
// name holds no "." at all; a typed pattern lists again instead, and so does
// "[name]" where the list shows that entry as a directory (the dialog walks
// into it), while a file listed as "[name]" opens as it is. A name may be a
// path up to PATH_MAX; longer text is refused. The listing moves the current
// directory, so fileName is relative to the directory the user was looking
// at. Only "/" separates directories.

#include "data/data_state.h"
#include "platform/user/user_types.h"

#include <array>
#include <span>
#include <string_view>

// The dialog's buffers (fileName, fileSpec, dirPrefix, listPath) are the
// data layer's state, in data/data_state.h.

inline constexpr char kNoFileNameMessage[] = "No filename specified.";
inline constexpr char kPatternTooLongMessage[] = "File pattern too long (at most 13 characters).";
inline constexpr char kFileNameTooLongMessage[] = "File name too long.";

int16_t OPENDLG(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);

// Fills the list and the directory line from dirPrefix and fileSpec and puts
// the pattern into the edit control. The listed directory becomes the current
// one; a prefix that is relative (or steps up) is emptied then, as the
// current directory now stands where it led.
void RefreshFileList(HWND dialog);

// Splits text after its last "/": the directory part with the "/" and the
// last component; without a "/" the directory part is empty. Both are cut to
// their buffers.
void SplitPath(std::span<char> directoryOut, std::span<char> patternOut, std::string_view text);
