#pragma once
// A window of a test class whose procedure writes down every message, and a
// pump that handles what waits in the queue as a main loop would.

#include "platform/user/user_types.h"

#include <vector>

struct SeenMessage {
    HWND window;
    uint16_t message;
    WPARAM wParam;
    LPARAM lParam;
    friend bool operator==(const SeenMessage&, const SeenMessage&) = default;
};

// Every message the test class's procedure received, in order.
std::vector<SeenMessage>& SeenMessages();
// The test class's procedure paints on WM_PAINT (BeginPaint/EndPaint).
LRESULT RecordingWindowProc(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);

// A visible window of the test class with the given menu (0: none), outer
// size planned as the program would give it.
HWND MakeRecordingWindow(HMENU menu = HMENU{}, uint32_t style = WS_OVERLAPPEDWINDOW, int16_t width = CW_USEDEFAULT,
                         int16_t height = CW_USEDEFAULT);

// Translates and dispatches every waiting message (paints included);
// returns how many were handled. WM_QUIT is taken out and counted, not
// dispatched.
int PumpMessages(HWND acceleratorWindow = HWND{}, HACCEL accelerators = HACCEL{});
