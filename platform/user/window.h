#pragma once
// Windows: classes, creation and destruction, showing, geometry, repaint
// requests and sending messages. A window is a top-level desktop window with
// an optional menu bar above its client area.

#include "platform/user/user_types.h"

// Registers a class by name; false when the name is taken or the class has no
// procedure.
bool RegisterClass(const WNDCLASS& windowClass);

// Makes a window of a registered class. The procedure receives WM_CREATE
// before this returns; a result of -1 there destroys the window again and
// gives no window. x, y, width and height are the outer frame as the program
// planned it (caption, border and menu bar included); CW_USEDEFAULT for x
// lets the desktop place the window, for width gives a 640 x 480 client area.
// menu overrides the class's menu; parent and creation data are not used by
// the program and ignored.
HWND CreateWindow(const char* className, const char* title, uint32_t style, int16_t x, int16_t y,
                  int16_t width, int16_t height, HWND parent, HMENU menu, HINSTANCE instance,
                  const void* creationData);

// Sends WM_DESTROY, then closes the window and destroys its menu.
bool DestroyWindow(HWND window);
bool IsWindow(HWND window);

// Returns whether the window was visible before.
bool ShowWindow(HWND window, int16_t showCommand);
// Sends WM_PAINT at once when part of the window is waiting to be painted.
void UpdateWindow(HWND window);

// WM_CLOSE destroys the window, WM_PAINT validates it; everything else 0.
LRESULT DefWindowProc(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);

// The client area: left and top 0.
void GetClientRect(HWND window, RECT* rect);
void ClientToScreen(HWND window, POINT* point);
// The outer frame's top-left corner on the screen.
POINT GetWindowOrigin(HWND window);

// Adds the rectangle (nullptr: the whole client area) to the area waiting to
// be painted; the queue then delivers WM_PAINT when nothing else waits.
// Every paint draws its whole client area, so erase is recorded only.
void InvalidateRect(HWND window, const RECT* rect, bool erase);

// The bounding rectangle of the area waiting to be painted (empty when
// none); true when there is one.
bool GetUpdateRect(HWND window, RECT* rect, bool erase);

// Calls the window's procedure at once; a control answers the message itself.
LRESULT SendMessage(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
// False while a modal dialog it owns runs (and for no window).
bool IsWindowEnabled(HWND window);

// Appends the message to the queue.
bool PostMessage(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);

void SetWindowText(HWND window, const char* text);

// What the client area shows, for assistive technology: a chart is
// announced as one, anything else as a plain area.
enum class ClientContent { Area, Chart };

// Names the window's client area for assistive technology (what a screen
// reader says for it).
void SetClientAccessibleName(HWND window, const char* name, ClientContent content = ClientContent::Area);
// What the screen reader says of the client area after its name ("Bar
// chart, 3 columns, 200 rows"); setting the same text again tells nobody.
void SetClientAccessibleDescription(HWND window, const char* description);
