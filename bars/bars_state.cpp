/*
 * Holds the bars' static state; resetting assigns the start-up values again.
 */
#include "bars/bars_state.h"

uint32_t barRandomState = kRandomStartState;
PlainBarPainter BarFastPathStorage{};

void ResetBarsState()
{
    barRandomState = kRandomStartState;
    BarFastPathStorage = PlainBarPainter{};
}
