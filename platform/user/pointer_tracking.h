#pragma once
// The pointer over a window's client area, told to the window as messages
// in its queue: WM_MOUSEMOVE as it moves (only the latest position waits),
// WM_MOUSEHOVER once it has rested in one place for a while, and
// WM_MOUSELEAVE when it leaves. lParam is MAKELPARAM(x, y) in client
// coordinates (of WM_MOUSELEAVE: 0). Windows that do not ask get none.

#include "platform/user/user_types.h"

// Starts telling window about the pointer; WM_MOUSEHOVER comes after the
// pointer has rested `restMilliseconds`, once for each rest.
void TrackPointer(HWND window, int restMilliseconds);
// No more pointer messages for window (nothing when it is not tracked).
void StopTrackingPointer(HWND window);

// The client coordinates of a pointer message.
inline POINT PointerPosition(LPARAM lParam)
{
    return POINT{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
}
