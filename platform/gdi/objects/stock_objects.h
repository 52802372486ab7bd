#pragma once
// The shared objects every device context starts from, and their logical
// descriptions (which a metafile records when one of them is selected).

#include "platform/gdi/gdi_types.h"

namespace gdi {

class ObjectTable;

// Puts the stock objects into a new table; called once, by Objects().
void AddStockObjects(ObjectTable& table);

// The stock object for GetStockObject's index; no object for other indexes.
HGDIOBJ StockObject(int index);
// The 1 x 1 bitmap a new memory device context holds.
HBITMAP PlaceholderBitmap();

// What a device context has selected before the program selects anything.
HPEN DefaultPen();
HBRUSH DefaultBrush();

}  // namespace gdi
