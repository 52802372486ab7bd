#pragma once
// The system options dialog ("SYSTEM_OPTIONS"): the two clipboard formats.
// OK sets copyMetafile and copyBitmap and writes both keys of the "Options"
// section of the settings file, changed or not; Cancel and Close change
// nothing.

#include "platform/user/user_types.h"

inline constexpr char kOptionsSection[] = "Options";
inline constexpr char kCopyMetafileKey[] = "ClipboardCopyMetafile";
inline constexpr char kCopyBitmapKey[] = "ClipboardCopyBitmap";

int16_t SYSOPSDLG(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
