#pragma once
// The bars layer's state, in static storage for the whole run: the
// generator the Random Offset styles draw from and the storage the plain
// bars' fast path keeps from one drawing to the next. The bars also draw
// with the render layer's DrawContext (render/render_state.h).
// docs/state.md says who writes each and when.

#include "bars/bar_bitmap_path.h"

#include <cstdint>

// The state of the Random Offset styles' generator (bars/random.cpp): 1 at
// program start, seeded with 100 by the bar renderer at every column so
// that a drawing repeats.
inline constexpr uint32_t kRandomStartState = 1;
extern uint32_t barRandomState;

extern PlainBarPainter BarFastPathStorage;

// The layer as at program start: the generator's start state, the fast
// path's storage freed.
void ResetBarsState();
