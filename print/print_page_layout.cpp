/*
 * Works out the chart's rectangles on a printed page and a banded job's percentage, from the
 * arguments alone.
 */
#include "print/print_page_layout.h"

#include "render/coordinates.h"

PrintPageLayout LayOutPrintPage(int16_t horzRes, int16_t vertRes, int16_t scalePercent,
                                std::optional<POINT> printingOffset)
{
    // The product needs 32 bits: 95 * 2400 is 228000, which gives w = 2280, a margin of 228 and,
    // when centred, a left edge of 60.
    const int16_t w = Low16(int32_t{scalePercent} * horzRes / 100);
    const int16_t h = Low16(int32_t{scalePercent} * vertRes / 100);
    const int16_t marginX = static_cast<int16_t>(w / 10);
    const int16_t marginY = static_cast<int16_t>(h / 10);

    POINT origin;
    if (printingOffset) {
        origin = *printingOffset;
    } else {
        origin.x = static_cast<int16_t>(Low16(horzRes - w) / 2);
        origin.y = static_cast<int16_t>(Low16(vertRes - h) / 2);
    }
    PrintPageLayout page;
    page.frame = RECT{origin.x, origin.y, Low16(origin.x + w), Low16(origin.y + h)};
    page.plot = RECT{Low16(page.frame.left + marginX), Low16(page.frame.top + marginY),
                     Low16(page.frame.right - marginX), Low16(page.frame.bottom - marginY)};
    return page;
}

int32_t BandProgressPercent(int16_t bandRight, int16_t horzRes)
{
    if (horzRes == 0)
        return 100;
    // With a width of 2400, a right edge of 600 gives 100 - 25 = 75.
    return 100 - (int32_t{bandRight} * 100 / horzRes);
}
