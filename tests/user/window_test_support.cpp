/*
 * Gives the tests a window whose procedure logs each message before handling it, and a pump that
 * empties the queue into it. The log is one static list shared by all such windows, so tests clear
 * it themselves.
 */
#include "tests/user/window_test_support.h"

#include "platform/user/accelerator.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

std::vector<SeenMessage>& SeenMessages()
{
    static std::vector<SeenMessage> seen;
    return seen;
}

LRESULT RecordingWindowProc(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    SeenMessages().push_back({window, message, wParam, lParam});
    // Nothing is drawn, but BeginPaint validates the window; without it the same paint would keep
    // coming back.
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

HWND MakeRecordingWindow(HMENU menu, uint32_t style, int16_t width, int16_t height)
{
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = RecordingWindowProc;
    windowClass.lpszClassName = "RecordingWindow";
    RegisterClass(windowClass);  // once per run; later calls find it taken
    const HWND window = CreateWindow("RecordingWindow", "test", style, 10, 10, width, height, HWND{}, menu,
                                     HINSTANCE{}, nullptr);
    ShowWindow(window, SW_SHOW);
    return window;
}

int PumpMessages(HWND acceleratorWindow, HACCEL accelerators)
{
    int handled = 0;
    MSG message;
    // Bounded: a window that never validates would offer its paint forever.
    for (int guard = 0; guard < 10000 && PeekMessage(&message, HWND{}, 0, 0, PM_REMOVE); ++guard) {
        ++handled;
        // Unlike in a main loop, quitting does not end the pump.
        if (message.message == WM_QUIT) continue;
        // A key turned into a command must not also be dispatched as a key.
        if (accelerators && TranslateAccelerator(acceleratorWindow, accelerators, &message)) continue;
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return handled;
}
