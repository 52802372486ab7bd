#include "render/grid_and_axes.h"

// Placeholder until the grid routine lands.
void DrawGridAndAxes(PlotLayout&, const GridOptions&) {}
