#pragma once

#include "platform/gdi/gdi_types.h"

// What the main window shows with no document: light grey, and the title
// picture in the middle when the area is more than 300 x 250.
void PaintEmptyState(RECT clientRect);
