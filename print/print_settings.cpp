/*
 * The start values stand both here and in the reset; change them together.
 */
#include "print/print_settings.h"

int16_t printScalePercent = 95;
int16_t printCentered = 1;
int16_t printCancelled = 0;

void ResetPrintState()
{
    printScalePercent = 95;
    printCentered = 1;
    printCancelled = 0;
}
