#include "render/value_mapping.h"

#include "render/coordinates.h"

int16_t ValueToY(const PlotLayout& layout, float value)
{
    if (layout.valueRange == 0.0f)
        return layout.bottom;
    double offset = static_cast<double>(value) - static_cast<double>(layout.minValue);
    return TruncateToCoordinate(layout.bottom - layout.height * offset / static_cast<double>(layout.valueRange));
}

void LowerPositiveMinimum(PlotLayout& layout)
{
    if (layout.minValue > 0.0f) {
        layout.valueRange = layout.valueRange + layout.minValue;
        layout.minValue = 0.0f;
    }
}
