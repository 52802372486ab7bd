#pragma once
// Inside the window layer: the records behind window handles and the desktop
// widgets that stand for them.

#include "platform/kernel/handle_table.h"
#include "platform/user/back_buffer.h"
#include "platform/user/user_types.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <memory>
#include <string>

class QAction;
class QMenuBar;
class QIcon;

namespace user {

class ClientWidget;

// A static control that shows its text shortened keeps the whole text here:
// GetDlgItemText reads it.
inline constexpr char kWholeTextProperty[] = "vantrelWholeText";

// The top-level widget of a window: the menu bar, if any, above the client
// area. Its Qt events only become messages in the queue.
class FrameWidget final : public QWidget {
public:
    explicit FrameWidget(HWND window);
    ClientWidget* client() const { return client_; }
    void setMenuBar(QMenuBar* bar);
    QMenuBar* menuBar() const { return menuBar_; }
    int menuBarHeight() const;
    void setClientSize(QSize size);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Files dropped from other programs (dropped_files.cpp).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void placeChildren();
    HWND window_;
    ClientWidget* client_;
    QMenuBar* menuBar_ = nullptr;
};

// The client area: shows the window's back buffer, nothing more. Painting
// the chart happens when the queue delivers WM_PAINT, never in paintEvent.
class ClientWidget final : public QWidget {
public:
    ClientWidget(HWND window, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    HWND window_;
};

struct WindowRecord {
    HWND handle;
    WNDPROC procedure = nullptr;   // ordinary windows
    DLGPROC dialogProcedure = nullptr;  // dialogs
    uint32_t style = 0;
    std::unique_ptr<FrameWidget> frame;  // top-level windows and dialogs
    QWidget* control = nullptr;          // a dialog control (owned by its dialog's frame)
    HWND parent;                         // a control's dialog
    uint16_t controlId = 0;
    uint16_t buttonGroup = 0;            // radio buttons: those of one group share it
    HMENU menu;
    // The client area's pixels, shared with the device contexts drawing into
    // it: while one does, it is not resized.
    std::shared_ptr<BackBuffer> backBuffer = std::make_shared<BackBuffer>();
    QRect invalid;      // the area waiting to be painted (empty: none)
    bool destroying = false;
    // Dialogs: set by EndDialog.
    bool dialogEnded = false;
    int16_t dialogResult = 0;
};

// Window handles are taken lowest free first: the program and its tests
// see small, repeatable numbers (a control's handle travels in WM_COMMAND).
// Each record stays where it is while the table grows.
using WindowRecordTable = HandleTable<WindowHandleKind, std::unique_ptr<WindowRecord>, SlotReuse::LowestFreeFirst>;
WindowRecordTable& WindowRecords();

WindowRecord* FindWindowRecord(HWND window);
// A new record with a fresh handle; nullptr when every handle is in use.
WindowRecord* AddWindowRecord();
void RemoveWindowRecord(HWND window);
// Calls fn for every live record (not re-entrant with Add/Remove).
template <class Fn>
void ForEachWindowRecord(Fn&& fn)
{
    WindowRecords().forEach([&fn](HWND, std::unique_ptr<WindowRecord>& record) { fn(*record); });
}
// Every record gone: controls first, since their widgets belong to their
// dialogs' frames.
void ResetWindowRecords();

// The whole client area of the window.
QRect ClientArea(const WindowRecord& record);

// Qt key codes as the program's virtual keys; 0 for keys it has no name for.
uint16_t VirtualKeyFromQt(int qtKey);

// Posting from the window layer's own input (keys, closing, resizing).
void PostInputMessage(const MSG& message);
// Puts WM_SIZE in the queue, replacing a WM_SIZE of that window still there.
void PostSizeMessage(HWND window, QSize size);
// Drops the queued messages of a window that is gone.
void ForgetWindowMessages(HWND window);
// Puts a WM_MOUSEMOVE in the queue, replacing one of that window still there.
void ReplacePointerMove(const MSG& move);
// Drops the queued pointer messages of a window.
void ForgetPointerMessages(HWND window);
// The client widget's pointer events (pointer_tracking.cpp): nothing for a
// window that is not tracked.
void PointerMoved(HWND window, QPoint position);
void PointerLeft(HWND window);
void ResetPointerTracking();
// The tooltip's window goes (tool_tip.cpp), before the application does.
void DestroyToolTip();
void ResetMessageQueue();

// What a dialog does with a message its procedure leaves alone.
LRESULT DefDialogProc(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);

// A control's answer to a message sent to it (LB_..., EM_..., and WM_PAINT,
// which paints it at once); 0 for messages its kind does not know.
// textArgument carries the text of LB_ADDSTRING.
LRESULT ControlMessage(WindowRecord& control, uint16_t message, WPARAM wParam, LPARAM lParam,
                       const char* textArgument = nullptr);
// Connects a control widget's signals to the notifications its dialog gets.
void ConnectControlNotifications(WindowRecord& control, HWND dialog);

// The menu bar widget for a menu attached to a window; the window owns it.
QMenuBar* CreateMenuBarWidget(HMENU menu, HWND owner);
// Registers the pictures and help pages compiled into the program (once).
void EnsureProgramResources();
// The desktop action of a menu item (nullptr before its menu is shown).
QAction* MenuItemAction(HMENU menu, int16_t position);
// Tearing down, for ResetWindowLayer.
void DestroyAllMenus();
void UnregisterAllClasses();

// The desktop icon and cursor behind the handles.
QIcon IconForHandle(HICON icon);
Qt::CursorShape CursorShapeForHandle(HCURSOR cursor);

}  // namespace user
