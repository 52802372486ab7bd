/*
 * Sorts the main window's messages into hovers, which look up the value under the pointer from
 * layout and columns rather than from pixels, and all others, which take the tip down, as does a
 * hover that finds no value.
 */
#include "app/readout_tip.h"

#include "chart/value_readout.h"
#include "document/document.h"
#include "platform/user/pointer_tracking.h"
#include "platform/user/tool_tip.h"
#include "platform/user/window.h"

#include <optional>
#include <string>

namespace {

// What the window shows is the chart as the document and layout give it.
bool ChartShownAsDrawn(HWND window)
{
    RECT waiting;
    // A waiting update region means the pixels may lag behind the document; passing false asks
    // about it without erasing the background.
    return !painting && !printing && IsWindowEnabled(window) && !GetUpdateRect(window, &waiting, false);
}

void ShowReadout(HWND window, POINT pointer)
{
    const std::optional<ValueReadout> readout =
        ChartShownAsDrawn(window) ? ReadoutOfDocument(layout, columns, pointer.x, pointer.y) : std::nullopt;
    if (!readout) {
        HideToolTip();
        return;
    }
    ShowToolTip(window, pointer, ReadoutText(*readout).c_str());
}

}  // namespace

void StartValueReadout(HWND window) { TrackPointer(window, kReadoutRestMilliseconds); }

bool HandleValueReadout(HWND window, uint16_t message, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEHOVER: ShowReadout(window, PointerPosition(lParam)); return true;
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE: HideToolTip(); return true;
    default: HideToolTip(); return false;
    }
}
