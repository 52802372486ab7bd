// The drawing calls: they check their arguments and hand the call, with the
// pen, brush and clip selected, to the device behind the device context.

#include <algorithm>

#include "platform/gdi/raster/pixel_buffer.h"

#include "platform/gdi/objects/device_context.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile/metafile_records.h"

namespace {

gdi::DeviceContext* Find(HDC dc) { return gdi::DeviceContexts().find(dc); }

// The upper limit of 32767 comes from the metafile record, but it holds for every device, so a
// list is accepted or refused alike wherever it is drawn.
bool PointCountFits(std::size_t count, std::size_t minimum)
{
    return count >= minimum && count <= static_cast<std::size_t>(gdi::wmf::kMaxPoints);
}

// A null pointer or a count of 0 or less becomes an empty list, which the callers' minimum of two
// points then refuses. The sign is tested before the cast, which would turn -1 into a huge size.
std::span<const POINT> PointList(const POINT* points, int count)
{
    if (!points || count <= 0) return {};
    return std::span<const POINT>(points, static_cast<std::size_t>(count));
}

}  // namespace

uint32_t MoveTo(HDC dc, int16_t x, int16_t y)
{
    gdi::DeviceContext* context = Find(dc);
    if (!context) return 0;
    const POINT previous = context->position();
    context->setPosition(POINT{x, y});
    context->device().moveTo(POINT{x, y});
    // x goes in the low word and y in the high word: a previous position of (10, -1) returns
    // 0xFFFF000A. A result of 0 can mean an unknown context or a previous position of (0, 0).
    return gdi::wmf::JoinWords(gdi::wmf::AsWord(previous.x), gdi::wmf::AsWord(previous.y));
}

bool LineTo(HDC dc, int16_t x, int16_t y)
{
    gdi::DeviceContext* context = Find(dc);
    if (!context) return false;
    const POINT from = context->position();
    // The end point becomes the current position, so a following LineTo continues from it. The
    // start was read first because the device needs both ends.
    context->setPosition(POINT{x, y});
    context->device().lineTo(context->paint(), from, POINT{x, y});
    return true;
}

bool Rectangle(HDC dc, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    gdi::DeviceContext* context = Find(dc);
    if (!context) return false;
    context->device().rectangle(context->paint(), RECT{left, top, right, bottom});
    return true;
}

bool Ellipse(HDC dc, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    gdi::DeviceContext* context = Find(dc);
    if (!context) return false;
    context->device().ellipse(context->paint(), RECT{left, top, right, bottom});
    return true;
}

bool Polygon(HDC dc, std::span<const POINT> points)
{
    // Polygon and Polyline neither use nor move the current position.
    gdi::DeviceContext* context = Find(dc);
    if (!context || !PointCountFits(points.size(), 2)) return false;
    context->device().polygon(context->paint(), points);
    return true;
}

bool Polygon(HDC dc, const POINT* points, int count)
{
    return Polygon(dc, PointList(points, count));
}

bool Polyline(HDC dc, std::span<const POINT> points)
{
    gdi::DeviceContext* context = Find(dc);
    if (!context || !PointCountFits(points.size(), 2)) return false;
    context->device().polyline(context->paint(), points);
    return true;
}

bool Polyline(HDC dc, const POINT* points, int count)
{
    return Polyline(dc, PointList(points, count));
}

bool BitBlt(HDC destination, int16_t x, int16_t y, int16_t width, int16_t height, HDC source,
            int16_t sourceX, int16_t sourceY, uint32_t rasterOperation)
{
    gdi::DeviceContext* target = Find(destination);
    gdi::DeviceContext* from = Find(source);
    if (!target || !from || rasterOperation != SRCCOPY) return false;
    const gdi::Pixels* pixels = from->device().pixels();
    // Negative source offsets are refused here, as the clamping below only cuts at the right and
    // bottom edges and would enlarge the limit for them.
    if (!pixels || width <= 0 || height <= 0 || sourceX < 0 || sourceY < 0) return false;
    // Never more than the source bitmap holds.
    const int copiedWidth = std::min<int>(width, pixels->width() - sourceX);
    // With a source 100 high, sourceY 80 and height 50, 20 rows are copied. At sourceY 100 nothing
    // is left, and the call succeeds without reaching the target device.
    const int copiedHeight = std::min<int>(height, pixels->height() - sourceY);
    if (copiedWidth <= 0 || copiedHeight <= 0) return true;
    // The target device decides the result, so a device that takes no bitmaps makes the call fail.
    return target->device().blit(target->paint(), POINT{x, y}, *pixels, sourceX, sourceY, copiedWidth, copiedHeight);
}

bool SetWindowExt(HDC dc, int16_t width, int16_t height)
{
    gdi::DeviceContext* context = Find(dc);
    if (!context) return false;
    context->device().windowExtSet(POINT{width, height});
    return true;
}
