#include "platform/kernel/interrupt_cleanup.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <limits.h>
#include <mutex>
#include <pthread.h>
#include <unistd.h>

namespace {

constexpr int kSlots = 8;
// Every signal whose default action ends the process and that a user, a
// terminal, a shell's limits or a job runner may send: HUP (the terminal
// went away), QUIT (Ctrl+\ on a terminal), the user signals and the alarm,
// the file size and CPU limits (XFSZ, XCPU), and ABRT (an assertion).
// SIGPIPE is ignored by the batch program, and SIGKILL cannot be caught:
// stale files of a killed run are removed by whoever holds the folder next.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGXFSZ, SIGXCPU, SIGABRT};

struct Slot {
    char path[PATH_MAX];
    volatile std::sig_atomic_t active;
};

Slot slots[kSlots];
std::mutex slotsMutex;  // between threads; the handler only reads

void UnlinkActiveSlots()
{
    for (Slot& slot : slots)
        if (slot.active)
            ::unlink(slot.path);
}

extern "C" void RemoveTemporaryFilesAndDie(int signal)
{
    UnlinkActiveSlots();
    // Blocked until the handler returns, then the default action ends the
    // process with this signal, as if no handler had run.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The handler goes where the default action is in force now (a program
// may have put that back since the last time).
void InstallHandlers()
{
    for (int signal : kSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) ||
            current.sa_handler != SIG_DFL)
            continue;
        struct sigaction handler {};
        handler.sa_handler = RemoveTemporaryFilesAndDie;
        sigemptyset(&handler.sa_mask);
        for (int other : kSignals)
            sigaddset(&handler.sa_mask, other);
        ::sigaction(signal, &handler, nullptr);
    }
}

}  // namespace

int RemoveOnInterrupt(const std::filesystem::path& path)
{
    const std::string& text = path.native();
    if (text.size() >= PATH_MAX)
        return -1;
    std::lock_guard lock(slotsMutex);
    InstallHandlers();
    for (int i = 0; i < kSlots; ++i) {
        if (slots[i].active)
            continue;
        std::memcpy(slots[i].path, text.c_str(), text.size() + 1);
        std::atomic_signal_fence(std::memory_order_seq_cst);  // the path before the flag
        slots[i].active = 1;
        return i;
    }
    return -1;
}

void ForgetTemporaryFile(int slot)
{
    if (slot < 0 || slot >= kSlots)
        return;
    std::lock_guard lock(slotsMutex);
    slots[slot].active = 0;
}

void RemoveTemporaryFilesNow() { UnlinkActiveSlots(); }

InterruptsHeld::InterruptsHeld()
{
    sigset_t held;
    sigemptyset(&held);
    for (int signal : kSignals)
        sigaddset(&held, signal);
    ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

InterruptsHeld::~InterruptsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
