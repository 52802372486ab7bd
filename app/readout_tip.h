#pragma once
// The main window's value readout: while the pointer rests over the plot, a
// tooltip names the bar, marker or line point under it, or the row there
// (chart/value_readout.h). It draws nothing into the chart.

#include "platform/user/user_types.h"

// How long the pointer rests before the tooltip shows.
constexpr int kReadoutRestMilliseconds = 500;

// Starts telling the window about the pointer (at WM_CREATE).
void StartValueReadout(HWND window);

// Every message of the main window comes here first. The pointer's own
// messages are handled here (true): a rest shows the tooltip of what lies
// under the pointer, unless the window is painting, printing or held by a
// dialog, or its chart is about to be drawn again; a move or the pointer
// leaving hides it. Any other message hides it too, since what it named may
// be about to change (false: the window handles the message).
bool HandleValueReadout(HWND window, uint16_t message, LPARAM lParam);
