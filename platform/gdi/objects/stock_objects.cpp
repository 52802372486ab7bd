/*
 * Creates the stock objects and turns stock indexes into handles by position alone.
 * AddStockObjects has to fill an empty table in array order, since StockObject returns slot + 1
 * without looking the object up.
 */
#include "platform/gdi/objects/stock_objects.h"

#include <array>
#include <memory>

#include "platform/gdi/raster/pixel_buffer.h"

#include "platform/gdi/objects/object_table.h"

namespace gdi {

namespace {

struct StockEntry {
    int index;
    GdiObject (*make)();
};

GdiObject SolidBrush(COLORREF color) { return BrushObject{LOGBRUSH{BS_SOLID, color, 0}}; }
// Width 0 is drawn one pixel wide, as PaintState::penWidth raises it to 1.
GdiObject Pen(uint16_t style) { return PenObject{LOGPEN{style, POINT{0, 0}, RGB(0, 0, 0)}}; }

// In the order of the table slots: handle n + 1 is entry n.
constexpr std::array<StockEntry, 4> kStockEntries{{
    {WHITE_BRUSH, [] { return SolidBrush(RGB(255, 255, 255)); }},
    {LTGRAY_BRUSH, [] { return SolidBrush(RGB(0xC0, 0xC0, 0xC0)); }},
    {BLACK_PEN, [] { return Pen(PS_SOLID); }},
    {NULL_PEN, [] { return Pen(PS_NULL); }},
}};

// The bitmap goes in right after the array's entries: four entries take handles 1 to 4, so it gets
// 5. Adding anything between them in AddStockObjects would make this number wrong.
constexpr uint16_t kPlaceholderBitmapHandle = kStockEntries.size() + 1;

}  // namespace

void AddStockObjects(ObjectTable& table)
{
    for (const StockEntry& entry : kStockEntries) table.addStock(entry.make());
    std::shared_ptr<PixelBuffer> placeholder = PixelBuffer::Make(1, 1);
    placeholder->fill(0xFFFFFFFFu);
    table.addStock(BitmapObject{std::move(placeholder)});
}

HGDIOBJ StockObject(int index)
{
    Objects();  // the stock objects exist once the table does
    for (std::size_t slot = 0; slot < kStockEntries.size(); ++slot)
        if (kStockEntries[slot].index == index) return HGDIOBJ(static_cast<uint16_t>(slot + 1));
    return HGDIOBJ{};
}

HBITMAP PlaceholderBitmap()
{
    Objects();
    return HBITMAP(kPlaceholderBitmapHandle);
}

HPEN DefaultPen() { return HPEN(StockObject(BLACK_PEN)); }
HBRUSH DefaultBrush() { return HBRUSH(StockObject(WHITE_BRUSH)); }

}  // namespace gdi
