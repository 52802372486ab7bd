#pragma once
// The chart options dialogs, one per chart kind ("POINT_OPTIONS",
// "LINE_OPTIONS", "BAR_OPTIONS"): every style of the kind in a list, the
// settings of the shown column (columns[Scope], or columns[0] for all
// columns), a live preview drawn by the real style routines, and on OK the
// chosen style and size, width or bar width stored into every column in
// scope. OK ends with 1; Cancel and Close end with 0 and store nothing.
//
// No style index outside a table reaches a style routine or is stored: with
// no selection in the list the preview draws no style, and a column whose
// kind's table is too short for the chosen index keeps its style (its other
// fields are still stored).

#include "platform/gdi/gdi_types.h"
#include "platform/user/user_types.h"

// What a change of style or size repaints, in client pixels.
inline constexpr RECT kPointLinePreviewArea{180, 100, 370, 400};
inline constexpr RECT kBarPreviewArea{200, 100, 350, 400};

inline constexpr char kNegativeBarsMessage[] = "Bar charts with negative values must use\nthe Simple Bars type.";

int16_t POINTOPTIONS(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
int16_t LINEOPTIONS(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
int16_t BAROPTIONS(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
