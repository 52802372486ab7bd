#include "platform/user/pointer_tracking.h"

#include "platform/user/window_records.h"

#include <QTimer>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace {

// Where no pointer is: the first move from anywhere is a move.
const QPoint kNowhere(INT_MIN, INT_MIN);

// One window's tracking: where the pointer was last, and the rest timer.
struct Tracking {
    HWND window;
    int restMilliseconds = 0;
    QPoint position = kNowhere;
    QTimer restTimer;
};

// The windows tracked: one or two, so a list.
std::vector<std::unique_ptr<Tracking>>& Tracked()
{
    static std::vector<std::unique_ptr<Tracking>> tracked;
    return tracked;
}

Tracking* TrackingOf(HWND window)
{
    for (const std::unique_ptr<Tracking>& tracking : Tracked())
        if (tracking->window == window) return tracking.get();
    return nullptr;
}

LPARAM Packed(QPoint point)
{
    return MAKELPARAM(static_cast<uint16_t>(point.x()), static_cast<uint16_t>(point.y()));
}

MSG PointerMessage(HWND window, uint16_t message, LPARAM lParam)
{
    MSG pointer;
    pointer.hwnd = window;
    pointer.message = message;
    pointer.lParam = lParam;
    return pointer;
}

void SetClientTracking(HWND window, bool on)
{
    const user::WindowRecord* record = user::FindWindowRecord(window);
    if (record && record->frame) record->frame->client()->setMouseTracking(on);
}

}  // namespace

void TrackPointer(HWND window, int restMilliseconds)
{
    if (!user::FindWindowRecord(window)) return;
    Tracking* tracking = TrackingOf(window);
    if (!tracking) {
        tracking = Tracked().emplace_back(std::make_unique<Tracking>()).get();
        tracking->window = window;
        tracking->restTimer.setSingleShot(true);
        QObject::connect(&tracking->restTimer, &QTimer::timeout, [window] {
            if (const Tracking* rested = TrackingOf(window))
                user::PostInputMessage(PointerMessage(window, WM_MOUSEHOVER, Packed(rested->position)));
        });
    }
    tracking->restMilliseconds = std::max(restMilliseconds, 1);
    SetClientTracking(window, true);
}

void StopTrackingPointer(HWND window)
{
    if (std::erase_if(Tracked(), [window](const auto& tracking) { return tracking->window == window; }) == 0) return;
    SetClientTracking(window, false);
    user::ForgetPointerMessages(window);
}

namespace user {

void PointerMoved(HWND window, QPoint position)
{
    Tracking* tracking = TrackingOf(window);
    // A move to where the pointer already is (Qt repeats the position when
    // a window appears or goes) is no move: the rest goes on.
    if (!tracking || position == tracking->position) return;
    tracking->position = position;
    ReplacePointerMove(PointerMessage(window, WM_MOUSEMOVE, Packed(position)));
    tracking->restTimer.start(tracking->restMilliseconds);
}

void PointerLeft(HWND window)
{
    Tracking* tracking = TrackingOf(window);
    if (!tracking) return;
    tracking->restTimer.stop();
    tracking->position = kNowhere;
    PostInputMessage(PointerMessage(window, WM_MOUSELEAVE, 0));
}

void ResetPointerTracking() { Tracked().clear(); }

}  // namespace user
