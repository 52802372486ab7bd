/*
 * Turns window calls into work on Qt widgets, with a record per window handle joining the two. A
 * class has to be registered before CreateWindow can copy its procedure, icon, cursor and menu
 * into a new record and frame. SendMessage is the central path: creation, destruction and
 * immediate painting go through it to the window's procedure. InvalidateRect and ShowWindow add to
 * the record's invalid area, UpdateWindow acts on it and DefWindowProc clears it. Because a
 * procedure may destroy its own window, code that runs after a message works from the handle or
 * looks the record up again.
 */
#include "platform/user/window.h"

#include "platform/user/accessibility.h"
#include "platform/user/menu.h"
#include "platform/user/pointer_tracking.h"
#include "platform/user/window_records.h"
#include "platform/user/window_styles.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMenuBar>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

namespace {

// A registered class with its own copy of the menu name, so the caller's strings need not outlive
// RegisterClass.
struct ClassRecord {
    WNDCLASS windowClass;
    std::string menuName;
};

std::map<std::string, ClassRecord>& Classes()
{
    static std::map<std::string, ClassRecord> classes;
    return classes;
}

// Lower-cases a class name so that lookups ignore case; null becomes the empty name. The lambda
// takes unsigned char because tolower is undefined for negative values.
std::string Folded(const char* name)
{
    std::string folded = name ? name : "";
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return folded;
}

// The client area a frame of that outer size leaves, by the frame sizes the
// program's window sizes were planned with: a caption 19 pixels high, a thin
// border of one pixel or a sizing frame of four.
QSize PlannedClientSize(uint32_t style, int width, int height)
{
    // WS_CAPTION is compared whole, so a style holding only some of its bits gets no caption. With
    // a caption and a sizing frame, 400 x 300 leaves 392 x 273: 8 off each dimension for the
    // borders, 19 more off the height.
    const int border = (style & WS_THICKFRAME) ? 4 : (style & WS_BORDER) ? 1 : 0;
    const int caption = (style & WS_CAPTION) == WS_CAPTION ? 19 : 0;
    return QSize(std::max(0, width - 2 * border), std::max(0, height - 2 * border - caption));
}

constexpr QSize kDefaultClientSize(640, 480);

}  // namespace

bool RegisterClass(const WNDCLASS& windowClass)
{
    if (!windowClass.lpfnWndProc || !windowClass.lpszClassName) return false;
    // An existing entry is left untouched, so a second registration under the same name fails and
    // the first stays in force.
    auto [it, added] = Classes().try_emplace(Folded(windowClass.lpszClassName));
    if (!added) return false;
    it->second.windowClass = windowClass;
    it->second.menuName = windowClass.lpszMenuName ? windowClass.lpszMenuName : "";
    // The map key and menuName hold the copies; these pointers belong to the caller and may dangle
    // later.
    it->second.windowClass.lpszMenuName = nullptr;
    it->second.windowClass.lpszClassName = nullptr;
    return true;
}

namespace user {

void UnregisterAllClasses() { Classes().clear(); }

}  // namespace user

HWND CreateWindow(const char* className, const char* title, uint32_t style, int16_t x, int16_t y,
                  int16_t width, int16_t height, HWND, HMENU menu, HINSTANCE instance, const void*)
{
    auto found = Classes().find(Folded(className));
    if (found == Classes().end()) return HWND{};
    const ClassRecord& windowClass = found->second;

    user::WindowRecord* made = user::AddWindowRecord();
    if (!made) return HWND{};
    user::WindowRecord& record = *made;
    const HWND window = record.handle;
    record.procedure = windowClass.windowClass.lpfnWndProc;
    record.style = style;
    record.frame = std::make_unique<user::FrameWidget>(window);
    record.frame->setWindowTitle(QString::fromLocal8Bit(title ? title : ""));
    if (windowClass.windowClass.hIcon) record.frame->setWindowIcon(user::IconForHandle(windowClass.windowClass.hIcon));
    if (windowClass.windowClass.hCursor)
        record.frame->client()->setCursor(user::CursorShapeForHandle(windowClass.windowClass.hCursor));

    // The menu is attached before sizing because the bar's height enters the calculation below.
    // Whichever menu is used, the record keeps it and DestroyWindow destroys it.
    if (!menu && !windowClass.menuName.empty()) menu = LoadMenu(instance, windowClass.menuName.c_str());
    record.menu = menu;
    if (menu) record.frame->setMenuBar(user::CreateMenuBarWidget(menu, window));

    QSize client = kDefaultClientSize;
    // Width alone chooses the default size; height is then ignored, as y is when x is
    // CW_USEDEFAULT.
    if (width != CW_USEDEFAULT) {
        client = PlannedClientSize(style, width, height);
        // The planned height includes the menu bar, and setClientSize adds the bar back. With 273
        // left and a bar of 20, the client gets 253 and the frame widget is 273 high.
        if (menu) client.setHeight(std::max(0, client.height() - record.frame->menuBarHeight()));
    }
    record.frame->setClientSize(client);
    if (x != CW_USEDEFAULT) record.frame->move(x, y);
    // Must follow setClientSize: without WS_THICKFRAME the style fixes the frame at the size it
    // has now.
    user::ApplyWindowStyle(*record.frame, style, {}, nullptr);

    // The procedure may already ask for the client size here, so geometry is settled first. On -1
    // it also receives WM_DESTROY, through DestroyWindow.
    if (SendMessage(window, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(window);
        return HWND{};
    }
    if (style & WS_VISIBLE) ShowWindow(window, SW_SHOW);
    return window;
}

bool DestroyWindow(HWND window)
{
    user::WindowRecord* record = user::FindWindowRecord(window);
    if (!record || record->destroying) return false;
    // Set before the message goes out, so a nested DestroyWindow from the procedure returns false
    // instead of recursing.
    record->destroying = true;
    SendMessage(window, WM_DESTROY, 0, 0);
    // The procedure may have caused the record to be removed, so the old pointer is not reused.
    record = user::FindWindowRecord(window);
    if (!record) return true;
    // A dialog's controls go with it.
    std::vector<HWND> controls;
    // Handles are collected first because records must not be removed during the iteration.
    user::ForEachWindowRecord([&](user::WindowRecord& r) {
        if (r.parent == window) controls.push_back(r.handle);
    });
    for (HWND control : controls) user::RemoveWindowRecord(control);
    const HMENU menu = record->menu;
    // Taken out of the record so that the widgets outlive it: events raised while the frame is
    // deleted then find no record. The menu goes last, after the bar built from it.
    std::unique_ptr<user::FrameWidget> frame = std::move(record->frame);
    StopTrackingPointer(window);
    user::RemoveWindowRecord(window);
    // The table gives out the lowest free handle first, so a freed one can return; messages queued
    // for the old window are dropped with it.
    user::ForgetWindowMessages(window);
    frame.reset();
    if (menu) DestroyMenu(menu);
    return true;
}

bool IsWindow(HWND window) { return user::FindWindowRecord(window) != nullptr; }

bool IsWindowEnabled(HWND window)
{
    const user::WindowRecord* record = user::FindWindowRecord(window);
    // A record without a frame, such as a dialog's control, counts as enabled.
    return record && (!record->frame || record->frame->isEnabled());
}

bool ShowWindow(HWND window, int16_t showCommand)
{
    user::WindowRecord* record = user::FindWindowRecord(window);
    if (!record || !record->frame) return false;
    const bool wasVisible = record->frame->isVisible();
    // SW_HIDE is the only command told apart; any other value shows the window.
    if (showCommand == SW_HIDE) {
        record->frame->hide();
        return wasVisible;
    }
    record->frame->show();
    // Offscreen (the tests) has no stacking to change.
    if (QGuiApplication::platformName() != "offscreen") {
        record->frame->raise();
        record->frame->activateWindow();
    }
    // A dialog keeps the focus its procedure or the dialog manager gave.
    if (!record->frame->focusWidget()) record->frame->setFocus();
    // A window shown again without a resize has nothing waiting, so its whole client area is
    // marked for painting.
    if (record->invalid.isEmpty() && !wasVisible) record->invalid = user::ClientArea(*record);
    return wasVisible;
}

void UpdateWindow(HWND window)
{
    user::WindowRecord* record = user::FindWindowRecord(window);
    // The invalid area is not cleared here; that is left to the handling of WM_PAINT, as in
    // DefWindowProc.
    if (record && record->frame && record->frame->isVisible() && !record->invalid.isEmpty())
        SendMessage(window, WM_PAINT, 0, 0);
}

LRESULT DefWindowProc(HWND window, uint16_t message, WPARAM, LPARAM)
{
    switch (message) {
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_PAINT:
        if (user::WindowRecord* record = user::FindWindowRecord(window)) record->invalid = QRect();
        return 0;
    // For WM_CREATE this 0 lets creation go on, since only -1 stops it.
    default: return 0;
    }
}

void GetClientRect(HWND window, RECT* rect)
{
    if (!rect) return;
    *rect = RECT{};
    const user::WindowRecord* record = user::FindWindowRecord(window);
    if (!record) return;
    const QWidget* area = record->frame ? record->frame->client() : record->control;
    if (!area) return;
    // RECT holds 16-bit values: a width of 40000 is capped at 32767 rather than wrapping to a
    // negative number.
    rect->right = static_cast<int16_t>(std::min(area->width(), 32767));
    rect->bottom = static_cast<int16_t>(std::min(area->height(), 32767));
}

void ClientToScreen(HWND window, POINT* point)
{
    const user::WindowRecord* record = user::FindWindowRecord(window);
    if (!point || !record || !record->frame) return;
    const QPoint global = record->frame->client()->mapToGlobal(QPoint(point->x, point->y));
    point->x = static_cast<int16_t>(global.x());
    point->y = static_cast<int16_t>(global.y());
}

POINT GetWindowOrigin(HWND window)
{
    const user::WindowRecord* record = user::FindWindowRecord(window);
    if (!record || !record->frame) return {};
    const QPoint origin = record->frame->pos();
    return POINT{static_cast<int16_t>(origin.x()), static_cast<int16_t>(origin.y())};
}

void InvalidateRect(HWND window, const RECT* rect, bool)
{
    user::WindowRecord* record = user::FindWindowRecord(window);
    if (!record || !record->frame) return;
    const QRect client = user::ClientArea(*record);
    // RECT's right and bottom lie just outside the area, while QRect's corners are inside it: left
    // 10 and right 20 become columns 10 to 19.
    QRect area = rect ? QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)).normalized()
                      : client;
    area &= client;
    // The union is one bounding rectangle: columns 0 to 9 joined with 90 to 99 wait as 0 to 99.
    if (!area.isEmpty()) record->invalid |= area;
}

bool GetUpdateRect(HWND window, RECT* rect, bool)
{
    const user::WindowRecord* record = user::FindWindowRecord(window);
    const QRect area = record ? record->invalid : QRect();
    // Converts back to exclusive edges, so columns 10 to 19 are reported as 10 and 20. Asking does
    // not validate the area.
    if (rect) {
        *rect = area.isEmpty() ? RECT{}
                               : RECT{static_cast<int16_t>(area.left()), static_cast<int16_t>(area.top()),
                                      static_cast<int16_t>(area.right() + 1), static_cast<int16_t>(area.bottom() + 1)};
    }
    return !area.isEmpty();
}

LRESULT SendMessage(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    user::WindowRecord* record = user::FindWindowRecord(window);
    if (!record) return 0;
    // The record is not touched after this call, which may have destroyed the window.
    if (record->procedure) return record->procedure(window, message, wParam, lParam);
    if (record->control) {
        return user::ControlMessage(*record, message, wParam, lParam);
    }
    if (record->dialogProcedure) {
        // A dialog procedure only says whether it handled the message: true gives the sender 1,
        // false passes it to the default handling.
        if (record->dialogProcedure(window, message, wParam, lParam)) return 1;
        return user::DefDialogProc(window, message, wParam, lParam);
    }
    return 0;
}

void SetWindowText(HWND window, const char* text)
{
    user::WindowRecord* record = user::FindWindowRecord(window);
    if (!record) return;
    const QString value = QString::fromLocal8Bit(text ? text : "");
    if (record->frame) record->frame->setWindowTitle(value);
}

void SetClientAccessibleName(HWND window, const char* name, ClientContent content)
{
    user::WindowRecord* record = user::FindWindowRecord(window);
    if (!record || !record->frame) return;
    QWidget* client = record->frame->client();
    if (content == ClientContent::Chart) user::MarkChartArea(*client);
    client->setAccessibleName(QString::fromLocal8Bit(name ? name : ""));
}

void SetClientAccessibleDescription(HWND window, const char* description)
{
    user::WindowRecord* record = user::FindWindowRecord(window);
    if (!record || !record->frame) return;
    // Null becomes empty text, which clears an earlier description.
    const QString text = QString::fromLocal8Bit(description ? description : "");
    // Each change is an event on the accessibility bus: none for a repaint
    // that changes nothing.
    if (record->frame->client()->accessibleDescription() != text) record->frame->client()->setAccessibleDescription(text);
}
