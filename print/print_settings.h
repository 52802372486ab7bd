#pragma once
// The print layer's state: how the chart goes onto the page, as the print
// dialog sets it (the start-up defaults set them too, so they live apart
// from the print job), and whether the user cancelled the running job.
// docs/state.md says who writes each and when.

#include <cstdint>

extern int16_t printScalePercent;  // 5..100 as the print dialog stores it; 95 at start
extern int16_t printCentered;      // 1: centre on the page; 0: at the printing offset
extern int16_t printCancelled;     // 1 once the user cancelled the running job

// The three settings as at program start.
void ResetPrintState();
