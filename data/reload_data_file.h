#pragma once
// Loading the shown data file again after it changed on disk, for Follow
// File: the new rows replace the old only when the whole load succeeds, and
// what the user set stays.

#include "platform/user/user_types.h"

#include <string>

enum class ReloadResult {
    Reloaded,  // the new contents are the document; the window repaints
    Failed,    // the file could not be loaded: the document is as it was
};

// Loads file into a table of its own; on success it becomes the document.
// Each column that was there before keeps its chart kind, style, line width,
// point size and bar width (new columns get the loader's defaults); the
// scope stays unless its column is gone (then all columns); the Scope
// menu's column items follow the new column count. window is the main
// window, repainted.
ReloadResult ReloadDataFile(HWND window, const std::string& file);
