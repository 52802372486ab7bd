/*
 * Keeps the one message queue that PostMessage and the input helpers fill and that GetMessage and
 * PeekMessage read. Both let Qt deliver events, then Fetch looks in a fixed order: posted
 * messages, a pending quit, and last a WM_PAINT made on the spot from a window's invalid area. A
 * message loop calls TranslateMessage before its next fetch, because the typed character goes to
 * the front of the queue, and DispatchMessage after it.
 */
#include "platform/user/message_queue.h"

#include "platform/user/window.h"
#include "platform/user/window_records.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>

#include <chrono>
#include <deque>

namespace {

// The quit is a flag beside the queue, not an entry in it, so messages posted after
// PostQuitMessage still come before WM_QUIT.
struct QueueState {
    std::deque<MSG> posted;
    bool quitPosted = false;
    int16_t exitCode = 0;
    std::chrono::steady_clock::time_point lastInputPump{};
};

QueueState& Queue()
{
    static QueueState queue;
    return queue;
}

// How long a polling drawing may go without asking Qt for input.
constexpr auto kInputPumpInterval = std::chrono::milliseconds(3);

bool InRange(uint16_t message, uint16_t first, uint16_t last)
{
    // Two zeros mean no filter. Fetch tests WM_QUIT and WM_PAINT here too, so a range such as
    // WM_KEYFIRST to WM_KEYLAST holds both back.
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

bool ForWindow(const MSG& message, HWND filter) { return !filter || message.hwnd == filter; }

void Stamp(MSG& message)
{
    // The cast keeps the low 32 bits, so the time wraps about every 49.7 days; only differences
    // between stamps mean something.
    message.time = static_cast<uint32_t>(QDateTime::currentMSecsSinceEpoch());
}

// A window waiting to be painted, as WM_PAINT.
bool NextPaint(MSG* message, HWND filter)
{
    bool found = false;
    user::ForEachWindowRecord([&](user::WindowRecord& record) {
        // The callback cannot end the walk, so found turns the remaining calls into no-ops and the
        // first match wins. A hidden window keeps its invalid area until it is visible.
        if (found || record.invalid.isEmpty() || !record.frame || !record.frame->isVisible()) return;
        if (filter && record.handle != filter) return;
        *message = MSG{};
        message->hwnd = record.handle;
        message->message = WM_PAINT;
        Stamp(*message);
        found = true;
    });
    return found;
}

bool Fetch(MSG* message, HWND filter, uint16_t first, uint16_t last, bool remove)
{
    QueueState& queue = Queue();
    for (auto it = queue.posted.begin(); it != queue.posted.end(); ++it) {
        if (!ForWindow(*it, filter) || !InRange(it->message, first, last)) continue;
        *message = *it;
        if (remove) queue.posted.erase(it);
        return true;
    }
    // The window filter does not apply here: a fetch for one window also sees the quit.
    if (queue.quitPosted && InRange(WM_QUIT, first, last)) {
        *message = MSG{};
        message->message = WM_QUIT;
        message->wParam = static_cast<WPARAM>(queue.exitCode);
        if (remove) queue.quitPosted = false;
        return true;
    }
    // The paint stays until BeginPaint validates the window.
    return InRange(WM_PAINT, first, last) && NextPaint(message, filter);
}

void PumpQtInput()
{
    // Noted before the events run, so a handler that itself calls PeekMessage within the interval
    // does not pump again.
    Queue().lastInputPump = std::chrono::steady_clock::now();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace

namespace user {

void PostInputMessage(const MSG& message)
{
    MSG stamped = message;
    Stamp(stamped);
    Queue().posted.push_back(stamped);
}

void PostSizeMessage(HWND window, QSize size)
{
    auto& posted = Queue().posted;
    // Only the latest size waits, at the back of the queue. For 800 by 600, lParam holds 800 in
    // the low word and 600 in the high word.
    std::erase_if(posted, [&](const MSG& m) { return m.hwnd == window && m.message == WM_SIZE; });
    MSG sized;
    sized.hwnd = window;
    sized.message = WM_SIZE;
    sized.lParam = MAKELPARAM(static_cast<uint16_t>(size.width()), static_cast<uint16_t>(size.height()));
    PostInputMessage(sized);
}

// Drops what was posted to a window that is gone.
void ForgetWindowMessages(HWND window)
{
    std::erase_if(Queue().posted, [&](const MSG& m) { return m.hwnd == window; });
}

void ReplacePointerMove(const MSG& move)
{
    std::erase_if(Queue().posted, [&](const MSG& m) { return m.hwnd == move.hwnd && m.message == WM_MOUSEMOVE; });
    PostInputMessage(move);
}

void ForgetPointerMessages(HWND window)
{
    std::erase_if(Queue().posted, [&](const MSG& m) {
        return m.hwnd == window && (m.message == WM_MOUSEMOVE || m.message == WM_MOUSEHOVER || m.message == WM_MOUSELEAVE);
    });
}

void ResetMessageQueue() { Queue() = QueueState{}; }

}  // namespace user

bool GetMessage(MSG* message, HWND window, uint16_t first, uint16_t last)
{
    PumpQtInput();
    // Messages that do not match stay queued. A Qt event that adds nothing suitable just leads to
    // another wait.
    while (!Fetch(message, window, first, last, true)) {
        Queue().lastInputPump = std::chrono::steady_clock::now();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return message->message != WM_QUIT;
}

bool PeekMessage(MSG* message, HWND window, uint16_t first, uint16_t last, uint16_t flags)
{
    if (std::chrono::steady_clock::now() - Queue().lastInputPump >= kInputPumpInterval) PumpQtInput();
    return Fetch(message, window, first, last, (flags & PM_REMOVE) != 0);
}

bool TranslateMessage(const MSG* message)
{
    if (!message || message->message != WM_KEYDOWN || message->character == 0) return false;
    // The copy keeps the key press's window, time and modifiers; PostInputMessage would stamp it
    // anew and put it last.
    MSG typed = *message;
    typed.message = WM_CHAR;
    typed.wParam = static_cast<WPARAM>(message->character);
    // Ahead of everything: the key's release is already queued behind it.
    Queue().posted.push_front(typed);
    return true;
}

LRESULT DispatchMessage(const MSG* message)
{
    if (!message) return 0;
    // The first poll inside the handler asks Qt for input at once.
    Queue().lastInputPump = {};
    return SendMessage(message->hwnd, message->message, message->wParam, message->lParam);
}

void PostQuitMessage(int16_t exitCode)
{
    // A second call before WM_QUIT is fetched replaces the exit code.
    Queue().quitPosted = true;
    Queue().exitCode = exitCode;
}

bool PostMessage(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    // Window 0 is accepted, but such a message reaches only fetches without a window filter.
    if (window && !user::FindWindowRecord(window)) return false;
    MSG posted;
    posted.hwnd = window;
    posted.message = message;
    posted.wParam = wParam;
    posted.lParam = lParam;
    user::PostInputMessage(posted);
    return true;
}
