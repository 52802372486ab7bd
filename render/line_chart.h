#pragma once

#include "app/document.h"

#include <cstdint>

// Draws column c as a line chart. The column data is locked.
void RenderLineColumn(PlotLayout& layout, const DataColumn& column, int16_t c);
