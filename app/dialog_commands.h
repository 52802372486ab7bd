#pragma once
// The menu commands that run a modal dialog: Open Data (101), Chart Options
// (200), Others Schemes (240), Grid Options (250) and System Options (290).
// Each repaints the client area (no erase) only when its dialog ends with OK,
// System Options never.

#include "platform/gdi/gdi_types.h"
#include "platform/user/user_types.h"

void RunOpenDataDialog(HWND window);
void RunChartOptionsDialog(HWND window, const RECT& client);
void RunColorSchemeDialog(HWND window, const RECT& client);
void RunGridOptionsDialog(HWND window, const RECT& client);
void RunSystemOptionsDialog(HWND window);
