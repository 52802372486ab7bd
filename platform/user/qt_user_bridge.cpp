/*
 * Finds the Qt widgets, pixels and menu actions behind handles, and tears the window layer down.
 * The window lookups give nullptr or a null image for an unknown handle.
 */
#include "platform/user/qt_user_bridge.h"

#include "platform/user/help.h"
#include "platform/user/resource_loading.h"
#include "platform/user/window_records.h"

QWidget* WindowWidget(HWND window)
{
    user::WindowRecord* record = user::FindWindowRecord(window);
    if (!record) return nullptr;
    // Records with a frame answer with the frame, the others with their control's widget.
    return record->frame ? record->frame.get() : record->control;
}

QWidget* WindowClientWidget(HWND window)
{
    user::WindowRecord* record = user::FindWindowRecord(window);
    return record && record->frame ? record->frame->client() : nullptr;
}

QImage WindowBackBuffer(HWND window)
{
    user::WindowRecord* record = user::FindWindowRecord(window);
    // A copy of its own: the buffer's rows are reused by the next resize.
    return record ? record->backBuffer->pixels().copy() : QImage();
}

QAction* MenuItemAction(HMENU menu, int16_t position) { return user::MenuItemAction(menu, position); }

void ResetWindowLayer()
{
    WinHelp(HWND{}, nullptr, HELP_QUIT, 0);
    user::DestroyToolTip();
    user::ResetPointerTracking();
    user::ResetWindowRecords();
    user::DestroyAllMenus();
    user::UnregisterAllClasses();
    // Comes after the windows and menus are gone, so anything queued during their teardown is
    // dropped as well.
    user::ResetMessageQueue();
    SetCursor(LoadCursor(HINSTANCE{}, IDC_ARROW));
}
