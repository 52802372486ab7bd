#include "platform/user/paint.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/qt_bridge.h"
#include "platform/user/window_records.h"

namespace {

// Brings the back buffer to the client area's size. Only while no device
// context shares it: a resize during a drawing waits for the next one.
void FitBackBuffer(user::WindowRecord& record)
{
    if (record.backBuffer.use_count() > 1) return;
    record.backBuffer->fit(user::ClientArea(record).size());
}

HDC OpenBackBuffer(user::WindowRecord& record)
{
    FitBackBuffer(record);
    if (record.backBuffer->pixels().isNull()) return HDC{};
    return CreateImageDC(user::SharedPixels(record.backBuffer));
}

void CloseBackBuffer(user::WindowRecord* record, HDC dc)
{
    if (!dc) return;
    DeleteDC(dc);
    if (record && record->frame) record->frame->client()->update();
}

RECT ToRect(const QRect& area)
{
    if (area.isEmpty()) return {};
    return RECT{static_cast<int16_t>(area.left()), static_cast<int16_t>(area.top()),
                static_cast<int16_t>(area.right() + 1), static_cast<int16_t>(area.bottom() + 1)};
}

}  // namespace

HDC BeginPaint(HWND window, PAINTSTRUCT* paint)
{
    user::WindowRecord* record = user::FindWindowRecord(window);
    if (!record || !record->frame) return HDC{};
    PAINTSTRUCT filled;
    filled.rcPaint = ToRect(record->invalid);
    filled.fErase = 1;
    // Validated even when there is nothing to draw on, so that the queue
    // does not offer the same paint again and again.
    record->invalid = QRect();
    filled.hdc = OpenBackBuffer(*record);
    if (paint) *paint = filled;
    return filled.hdc;
}

void EndPaint(HWND window, const PAINTSTRUCT* paint)
{
    if (paint) CloseBackBuffer(user::FindWindowRecord(window), paint->hdc);
}

HDC GetDC(HWND window)
{
    user::WindowRecord* record = user::FindWindowRecord(window);
    return record && record->frame ? OpenBackBuffer(*record) : HDC{};
}

int ReleaseDC(HWND window, HDC dc)
{
    if (!dc) return 0;
    CloseBackBuffer(user::FindWindowRecord(window), dc);
    return 1;
}
