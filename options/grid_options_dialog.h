#pragma once
// The grid options dialog ("GRID_OPTIONS"): the grid divisions and the grid
// and axis switches of gridOptions. OK stores them (numbers as typed, low 16
// bits, no range check) and ends with 1; Cancel and Close end with 0.

#include "platform/user/user_types.h"

int16_t GRIDOPTIONS(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
