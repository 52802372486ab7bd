#include "render/point_chart.h"

// Placeholder until the point renderer lands.
const std::array<StyleEntry<MarkerRoutine>, kPointStyleCount> PointStyles{};
void RenderPointColumn(PlotLayout&, const DataColumn&, int16_t) {}
void DrawPointStyle(int16_t, int16_t, int16_t, int16_t) {}
const char* PointStyleName(int16_t) { return nullptr; }
