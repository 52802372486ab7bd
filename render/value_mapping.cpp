#include "render/value_mapping.h"

#include "render/coordinates.h"

void LowerPositiveMinimum(PlotLayout& layout)
{
    if (layout.minValue > 0.0f) {
        layout.valueRange = layout.valueRange + layout.minValue;
        layout.minValue = 0.0f;
    }
}
