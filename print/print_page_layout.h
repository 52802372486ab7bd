#pragma once
// Where the chart lies on the printed page, and how far a job has come: the
// arithmetic of the print job, kept apart so that it can be checked alone.

#include "platform/gdi/gdi_types.h"

#include <cstdint>
#include <optional>

struct PrintPageLayout {
    RECT frame;  // the whole chart, with its window-background margin
    RECT plot;   // the plot rectangle: one tenth of the frame inside it
};

// The chart scaled to scalePercent of the printable area (horzRes x vertRes)
// and centred on it, or, when a printing offset is given, placed at that
// offset. 32-bit products taken back as 16 bits, 16-bit truncating divisions.
PrintPageLayout LayOutPrintPage(int16_t horzRes, int16_t vertRes, int16_t scalePercent,
                                std::optional<POINT> printingOffset);

// The progress once the band whose right edge is bandRight comes next: the
// bands run from the right edge of the page to its left, so the figure
// rises from 0 to 100. 100 for a page without width.
int32_t BandProgressPercent(int16_t bandRight, int16_t horzRes);
