#include "render/line_chart.h"

// Line charts are not drawn yet: the batch tool refuses the line kind.
void RenderLineColumn(PlotLayout&, const DataColumn&, int16_t) {}
