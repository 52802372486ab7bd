/*
 * Extends an all-positive value axis down to zero, keeping its top.
 */
#include "render/value_mapping.h"

#include "render/coordinates.h"

void LowerPositiveMinimum(PlotLayout& plot)
{
    if (plot.minValue > 0.0f) {
        // Must come before minValue is cleared: minimum 20 and range 80 become 0 and 100.
        plot.valueRange = plot.valueRange + plot.minValue;
        plot.minValue = 0.0f;
    }
}
