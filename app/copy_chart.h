#pragma once
// Copy to Clipboard: the chart at the size of the main window's client area,
// with the window's plot layout, as a bitmap and as a metafile picture, as
// the clipboard options say.

#include "platform/gdi/gdi_types.h"
#include "platform/user/user_types.h"

#include <cstdint>
#include <string_view>

inline constexpr std::string_view kClipboardInUse = "The Clipboard is already in use by another application.\n";

// window: the main window; client: its client rectangle (left and top 0).
// Command 210 (CopyAndEmpty) then empties the document and repaints the
// client area without erasing; every other command only copies.
void CopyChart(HWND window, uint16_t commandId, const RECT& client);
