/*
 * Watches one file through inotify on its folder and turns bursts of events into single posted
 * messages. WatchFile resolves the path, opens a descriptor and hands it to the one FileWatch kept
 * in a global pointer. From there the Qt event loop drives it: the notifier has the descriptor
 * read empty, an event for the file restarts the single-shot timer, and the timeout posts the
 * message. Nothing is told while that loop does not run.
 */
#include "platform/user/file_watch.h"

#include "platform/user/window.h"

#include <QSocketNotifier>
#include <QTimer>

#include <array>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kQuiet{50};
constexpr std::chrono::milliseconds kLatest{200};
constexpr std::chrono::milliseconds kRetry{100};

// Everything that changes a file's contents or the name it is found under.
constexpr uint32_t kEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                             IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

class FileWatch {
public:
    FileWatch(HWND window, uint16_t message, int descriptor, std::string name)
        : window_(window), message_(message), descriptor_(descriptor), name_(std::move(name)),
          notifier_(descriptor, QSocketNotifier::Read)
    {
        timer_.setSingleShot(true);
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { ReadEvents(); });
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tell(); });
    }
    ~FileWatch() { ::close(descriptor_); }
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    void Retry() { timer_.start(kRetry); }

private:
    void ReadEvents()
    {
        alignas(inotify_event) std::array<char, 16 * 1024> buffer;
        bool ours = false;
        for (;;) {
            const ssize_t count = ::read(descriptor_, buffer.data(), buffer.size());
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) break;  // EAGAIN: all read
            for (ssize_t at = 0; at < count;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                // The folder's own events have no name; its loss (deleted,
                // moved) or an overflow may concern the file too.
                if (event->len == 0 || name_ == event->name) ours = true;
                // The length counts the padding after the name, so header plus length is where the
                // next event begins.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        if (ours) Changed();
    }

    void Changed()
    {
        const Clock::time_point now = Clock::now();
        // An idle timer means a new burst, and the upper limit counts from its first change.
        if (!timer_.isActive()) first_ = now;
        // With changes every 40 ms from 0, the one at 120 is due at 170, but the one at 160 is due
        // at 200, not 210, because the limit from the first change wins.
        const Clock::time_point due = std::min(now + kQuiet, first_ + kLatest);
        // The due time can already be past, for instance when a change comes during a retry wait,
        // which leaves first_ as it was; the timer then gets 0 ms, not a negative interval.
        timer_.start(std::chrono::duration_cast<std::chrono::milliseconds>(std::max(due - now, Clock::duration{})));
    }

    void Tell() { PostMessage(window_, message_, 0, 0); }

    HWND window_;
    uint16_t message_;
    int descriptor_;
    std::string name_;
    QSocketNotifier notifier_;
    QTimer timer_;
    Clock::time_point first_;
};

std::unique_ptr<FileWatch> watch;

}  // namespace

bool WatchFile(HWND window, uint16_t message, const std::string& path, std::error_code& error)
{
    // The old watch ends before anything can fail, so after a false return no file is watched.
    watch.reset();
    namespace fs = std::filesystem;
    // A link is followed to the file it names: that file is the one written.
    fs::path file = fs::absolute(path, error);
    if (error) return false;
    if (fs::is_symlink(file, error)) file = fs::canonical(file, error);
    if (error) return false;
    const int descriptor = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (descriptor < 0) {
        error = std::error_code(errno, std::system_category());
        return false;
    }
    const fs::path folder = file.parent_path();
    if (::inotify_add_watch(descriptor, folder.c_str(), kEvents | IN_ONLYDIR) < 0) {
        error = std::error_code(errno, std::system_category());
        ::close(descriptor);
        return false;
    }
    // From here the FileWatch owns the descriptor and its destructor closes it.
    watch = std::make_unique<FileWatch>(window, message, descriptor, file.filename().string());
    return true;
}

void StopWatchingFile() { watch.reset(); }

bool WatchingFile() { return watch != nullptr; }

void RetryFileChange()
{
    if (watch) watch->Retry();
}
