// GetStockObject, the Create calls, SelectObject, SelectClipRgn and
// DeleteObject.

#include "platform/gdi/raster/pixel_buffer.h"

#include "platform/gdi/objects/device_context.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects/object_table.h"
#include "platform/gdi/objects/stock_objects.h"

using gdi::Objects;

HGDIOBJ GetStockObject(int index)
{
    return gdi::StockObject(index);
}

HPEN CreatePen(uint16_t style, int16_t width, COLORREF color)
{
    // The width goes into both x and y, though PaintState::penWidth reads x alone.
    return CreatePenIndirect(LOGPEN{style, POINT{width, width}, color});
}

HPEN CreatePenIndirect(const LOGPEN& pen)
{
    return HPEN(Objects().add(gdi::PenObject{pen}));
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    return CreateBrushIndirect(LOGBRUSH{BS_SOLID, color, 0});
}

HBRUSH CreateBrushIndirect(const LOGBRUSH& brush)
{
    return HBRUSH(Objects().add(gdi::BrushObject{brush}));
}

HRGN CreateRectRgn(int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    // Corners may come in either order: (10, 5, 2, 8) is stored as left 2, top 5, right 10, bottom
    // 8. With the corners sorted, a region is empty exactly when two opposite sides are equal,
    // which SelectClipRgn relies on.
    const RECT ordered{std::min(left, right), std::min(top, bottom), std::max(left, right),
                       std::max(top, bottom)};
    return HRGN(Objects().add(gdi::RegionObject{ordered}));
}

HPEN SelectObject(HDC dc, HPEN pen)
{
    gdi::DeviceContext* context = gdi::DeviceContexts().find(dc);
    const gdi::PenObject* object = Objects().findAs<gdi::PenObject>(pen);
    // findAs gives null for a handle of another kind as well as for an unknown one, so either
    // leaves the selection as it was.
    if (!context || !object) return HPEN{};
    return context->selectPen(pen, object->description);
}

HBRUSH SelectObject(HDC dc, HBRUSH brush)
{
    gdi::DeviceContext* context = gdi::DeviceContexts().find(dc);
    const gdi::BrushObject* object = Objects().findAs<gdi::BrushObject>(brush);
    if (!context || !object) return HBRUSH{};
    return context->selectBrush(brush, object->description);
}

HBITMAP SelectObject(HDC dc, HBITMAP bitmap)
{
    gdi::DeviceContext* context = gdi::DeviceContexts().find(dc);
    const gdi::BitmapObject* object = Objects().findAs<gdi::BitmapObject>(bitmap);
    if (!context || !object) return HBITMAP{};
    // An empty result from selectBitmap reaches the caller as no handle, the same answer as for a
    // bad dc or bitmap.
    return context->selectBitmap(bitmap, object->pixels).value_or(HBITMAP{});
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    // The stored kind, not the caller's type, picks the overload, which then looks the handle up
    // again as that kind.
    gdi::GdiObject* found = Objects().find(object);
    if (!found) return HGDIOBJ{};
    if (std::holds_alternative<gdi::PenObject>(*found)) return SelectObject(dc, HPEN(object));
    if (std::holds_alternative<gdi::BrushObject>(*found)) return SelectObject(dc, HBRUSH(object));
    if (std::holds_alternative<gdi::BitmapObject>(*found)) return SelectObject(dc, HBITMAP(object));
    return HGDIOBJ{};  // regions go through SelectClipRgn
}

int SelectClipRgn(HDC dc, HRGN region)
{
    gdi::DeviceContext* context = gdi::DeviceContexts().find(dc);
    if (!context) return ERROR;
    // Tested before the look-up, which would find no object for a null handle and answer ERROR
    // instead of removing the clip.
    if (!region) {
        context->selectClip(HRGN{}, std::nullopt);
        return SIMPLEREGION;  // the whole device
    }
    const gdi::RegionObject* object = Objects().findAs<gdi::RegionObject>(region);
    if (!object) return ERROR;
    context->selectClip(region, object->box);
    const RECT& box = object->box;
    // An empty box has been selected as the clip all the same: left 4 and right 4 gives
    // NULLREGION, but the context now holds that box.
    return box.left == box.right || box.top == box.bottom ? NULLREGION : SIMPLEREGION;
}

bool DeleteObject(HGDIOBJ object)
{
    gdi::GdiObject* found = Objects().find(object);
    if (!found || std::holds_alternative<gdi::MetafileObject>(*found)) return false;
    // Leaves before the contexts are told, because a stock object stays in the table and nothing
    // is being deleted.
    if (Objects().isStock(object)) return true;
    // A recording must hear of it: it records the deletion of its own copy.
    gdi::DeviceContexts().forEach([object](gdi::DeviceContext& context) { context.objectDeleted(object); });
    // Comes last so that the contexts hear of the deletion while the handle still names the
    // object. Once freed, its slot is the first to be taken again.
    return Objects().remove(object);
}
