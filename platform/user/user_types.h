#pragma once
// The value types of the window layer: handles, messages, window classes and
// the constants the program passes. No Qt here: app code includes this.

#include <cstdint>

#include "platform/gdi/gdi_types.h"

// Handles are slots in the window layer's tables (platform/kernel/handle.h);
// each kind has its own type so that a menu cannot be passed where a window
// is meant.
using HWND = Handle<struct WindowHandleKind>;
using HMENU = Handle<struct MenuHandleKind>;
using HACCEL = Handle<struct AcceleratorHandleKind>;
using HINSTANCE = Handle<struct InstanceHandleKind>;
using HICON = Handle<struct IconHandleKind>;
using HCURSOR = Handle<struct CursorHandleKind>;

using WPARAM = uint16_t;
using LPARAM = int32_t;
using LRESULT = int32_t;

using WNDPROC = LRESULT (*)(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
using DLGPROC = int16_t (*)(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);

struct MSG {
    HWND hwnd;
    uint16_t message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    uint32_t time = 0;
    POINT pt;
    // The character a key press produced (what TranslateMessage turns into
    // WM_CHAR); 0 for none. The window layer fills it from the key event.
    char16_t character = 0;
    // FCONTROL, FSHIFT and FALT as they were held with a key message.
    uint8_t keyModifiers = 0;
};

// A window class. The program's classes have no background brush: their
// procedures paint every pixel.
struct WNDCLASS {
    uint16_t style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int16_t cbClsExtra = 0;
    int16_t cbWndExtra = 0;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
};

struct PAINTSTRUCT {
    HDC hdc;
    int16_t fErase = 0;
    RECT rcPaint;
};

// --- Messages -------------------------------------------------------------

constexpr uint16_t WM_NULL = 0x0000;
constexpr uint16_t WM_CREATE = 0x0001;
constexpr uint16_t WM_DESTROY = 0x0002;
constexpr uint16_t WM_SIZE = 0x0005;
constexpr uint16_t WM_PAINT = 0x000F;
constexpr uint16_t WM_CLOSE = 0x0010;
constexpr uint16_t WM_QUIT = 0x0012;
constexpr uint16_t WM_KEYFIRST = 0x0100;
constexpr uint16_t WM_KEYDOWN = 0x0100;
constexpr uint16_t WM_KEYUP = 0x0101;
constexpr uint16_t WM_CHAR = 0x0102;
constexpr uint16_t WM_KEYLAST = 0x0108;
constexpr uint16_t WM_INITDIALOG = 0x0110;
constexpr uint16_t WM_COMMAND = 0x0111;
// The pointer over a client area (pointer_tracking.h): lParam holds the
// client coordinates, x in the low word and y in the high word.
constexpr uint16_t WM_MOUSEMOVE = 0x0200;
constexpr uint16_t WM_DROPFILES = 0x0233;  // wParam: the HDROP of the dropped files
constexpr uint16_t WM_MOUSEHOVER = 0x02A1;
constexpr uint16_t WM_MOUSELEAVE = 0x02A3;

// --- Window classes, styles and creation ----------------------------------

constexpr uint16_t CS_VREDRAW = 0x0001;
constexpr uint16_t CS_HREDRAW = 0x0002;

constexpr uint32_t WS_OVERLAPPED = 0x00000000;
constexpr uint32_t WS_POPUP = 0x80000000;
constexpr uint32_t WS_VISIBLE = 0x10000000;
constexpr uint32_t WS_BORDER = 0x00800000;
constexpr uint32_t WS_DLGFRAME = 0x00400000;
constexpr uint32_t WS_CAPTION = 0x00C00000;  // WS_BORDER | WS_DLGFRAME
constexpr uint32_t WS_SYSMENU = 0x00080000;
constexpr uint32_t WS_THICKFRAME = 0x00040000;
constexpr uint32_t WS_MINIMIZEBOX = 0x00020000;
constexpr uint32_t WS_MAXIMIZEBOX = 0x00010000;
constexpr uint32_t WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

constexpr int16_t CW_USEDEFAULT = static_cast<int16_t>(0x8000);

constexpr int16_t SW_HIDE = 0;
constexpr int16_t SW_SHOWNORMAL = 1;
constexpr int16_t SW_SHOW = 5;

// --- Peeking --------------------------------------------------------------

constexpr uint16_t PM_NOREMOVE = 0x0000;
constexpr uint16_t PM_REMOVE = 0x0001;

// --- Menus ----------------------------------------------------------------

constexpr uint16_t MF_BYCOMMAND = 0x0000;
constexpr uint16_t MF_BYPOSITION = 0x0400;
constexpr uint16_t MF_STRING = 0x0000;
constexpr uint16_t MF_ENABLED = 0x0000;
constexpr uint16_t MF_GRAYED = 0x0001;
constexpr uint16_t MF_DISABLED = 0x0002;
constexpr uint16_t MF_UNCHECKED = 0x0000;
constexpr uint16_t MF_CHECKED = 0x0008;
constexpr uint16_t MF_POPUP = 0x0010;
constexpr uint16_t MF_SEPARATOR = 0x0800;

// --- Accelerators ---------------------------------------------------------

constexpr uint8_t FVIRTKEY = 0x01;
constexpr uint8_t FSHIFT = 0x04;
constexpr uint8_t FCONTROL = 0x08;
constexpr uint8_t FALT = 0x10;

// --- Virtual keys ---------------------------------------------------------

constexpr uint16_t VK_BACK = 0x08;
constexpr uint16_t VK_TAB = 0x09;
constexpr uint16_t VK_RETURN = 0x0D;
constexpr uint16_t VK_SHIFT = 0x10;
constexpr uint16_t VK_CONTROL = 0x11;
constexpr uint16_t VK_MENU = 0x12;
constexpr uint16_t VK_ESCAPE = 0x1B;
constexpr uint16_t VK_SPACE = 0x20;
constexpr uint16_t VK_PRIOR = 0x21;
constexpr uint16_t VK_NEXT = 0x22;
constexpr uint16_t VK_END = 0x23;
constexpr uint16_t VK_HOME = 0x24;
constexpr uint16_t VK_LEFT = 0x25;
constexpr uint16_t VK_UP = 0x26;
constexpr uint16_t VK_RIGHT = 0x27;
constexpr uint16_t VK_DOWN = 0x28;
constexpr uint16_t VK_INSERT = 0x2D;
constexpr uint16_t VK_DELETE = 0x2E;
constexpr uint16_t VK_F1 = 0x70;  // F2 to F12 follow

// --- Message boxes --------------------------------------------------------

constexpr uint16_t MB_OK = 0x0000;
constexpr uint16_t MB_OKCANCEL = 0x0001;
constexpr uint16_t MB_YESNO = 0x0004;
constexpr uint16_t MB_ICONHAND = 0x0010;
constexpr uint16_t MB_ICONERROR = MB_ICONHAND;
constexpr uint16_t MB_ICONSTOP = MB_ICONHAND;
constexpr uint16_t MB_ICONQUESTION = 0x0020;
constexpr uint16_t MB_ICONEXCLAMATION = 0x0030;
constexpr uint16_t MB_ICONASTERISK = 0x0040;
constexpr uint16_t MB_ICONINFORMATION = MB_ICONASTERISK;

constexpr int16_t IDOK = 1;
constexpr int16_t IDCANCEL = 2;
constexpr int16_t IDYES = 6;
constexpr int16_t IDNO = 7;

// --- Cursors --------------------------------------------------------------

// System cursors are named by small numbers where a resource name would go.
constexpr int IDC_ARROW = 32512;
constexpr int IDC_WAIT = 32514;

// --- Help -----------------------------------------------------------------

constexpr uint16_t HELP_QUIT = 0x0002;
constexpr uint16_t HELP_INDEX = 0x0003;
constexpr uint16_t HELP_HELPONHELP = 0x0004;

// --- Dialogs and controls -------------------------------------------------

constexpr uint32_t DS_MODALFRAME = 0x00000080;

// Control styles (a control's WS_GROUP starts a new group of radio buttons).
constexpr uint32_t WS_GROUP = 0x00020000;
constexpr uint32_t WS_TABSTOP = 0x00010000;
constexpr uint32_t WS_VSCROLL = 0x00200000;
constexpr uint32_t SS_LEFT = 0x0000;
constexpr uint32_t ES_AUTOHSCROLL = 0x0080;
constexpr uint32_t LBS_NOTIFY = 0x0001;  // without it a list box tells its dialog nothing
constexpr uint32_t LBS_USETABSTOPS = 0x0080;

// Notifications, in the high word of WM_COMMAND's lParam.
constexpr uint16_t BN_CLICKED = 0;
constexpr uint16_t LBN_SELCHANGE = 1;
constexpr uint16_t LBN_DBLCLK = 2;

// Control messages; each control kind numbers its own from 0x0400.
constexpr uint16_t EM_SETSEL = 0x0401;  // lParam: start (low word), end (high word)
constexpr uint16_t LB_ADDSTRING = 0x0401;
constexpr uint16_t LB_RESETCONTENT = 0x0405;
constexpr uint16_t LB_SETCURSEL = 0x0407;  // wParam: the index, 0xFFFF for none
constexpr uint16_t LB_GETCURSEL = 0x0409;
constexpr uint16_t LB_GETCOUNT = 0x040C;
constexpr LRESULT LB_ERR = -1;

// Check states of buttons.
constexpr uint16_t BST_UNCHECKED = 0;
constexpr uint16_t BST_CHECKED = 1;

// What DlgDirList lists besides the files that match.
constexpr uint16_t DDL_READWRITE = 0x0000;
constexpr uint16_t DDL_DIRECTORY = 0x0010;
constexpr uint16_t DDL_DRIVES = 0x4000;

// Packing of two 16-bit values into an LPARAM, as WM_SIZE and WM_COMMAND do.
constexpr LPARAM MAKELPARAM(uint16_t low, uint16_t high)
{
    return static_cast<LPARAM>(static_cast<uint32_t>(low) | (static_cast<uint32_t>(high) << 16));
}
constexpr uint16_t LOWORD(LPARAM value) { return static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFF); }
constexpr uint16_t HIWORD(LPARAM value) { return static_cast<uint16_t>(static_cast<uint32_t>(value) >> 16); }
