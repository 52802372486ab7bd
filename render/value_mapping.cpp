#include "render/value_mapping.h"

#include "render/coordinates.h"

int16_t ValueToY(const PlotLayout& plot, float value)
{
    if (plot.valueRange == 0.0f)
        return plot.bottom;
    double offset = static_cast<double>(value) - static_cast<double>(plot.minValue);
    return TruncateToCoordinate(plot.bottom - plot.height * offset / static_cast<double>(plot.valueRange));
}

void LowerPositiveMinimum(PlotLayout& plot)
{
    if (plot.minValue > 0.0f) {
        plot.valueRange = plot.valueRange + plot.minValue;
        plot.minValue = 0.0f;
    }
}
