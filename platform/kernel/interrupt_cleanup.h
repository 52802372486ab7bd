#pragma once
// Temporary files that the signals ending a process (SIGINT, SIGTERM,
// SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGXFSZ, SIGXCPU, SIGABRT)
// remove before the process ends as the signal would end it. The paths are kept in static buffers, so
// the handler does nothing but unlink() and re-raise, which are safe in a
// signal handler. A signal the program handles or ignores itself is left alone.

#include <csignal>
#include <filesystem>

// Registers path for removal on those signals. Returns the slot to pass to
// ForgetTemporaryFile, or -1 when no slot is free or the path is too long
// (the file is then merely not removed on a signal).
int RemoveOnInterrupt(const std::filesystem::path& path);

// The file is gone or in place: a signal no longer removes it.
void ForgetTemporaryFile(int slot);

// Removes every registered file at once, for an ending that runs no
// destructors (out of memory in any thread); safe where a signal handler is.
void RemoveTemporaryFilesNow();

// Holds those signals back on this thread while it lives, so
// that none comes between making a temporary file and noting it for removal.
class InterruptsHeld {
public:
    InterruptsHeld();
    ~InterruptsHeld();
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;

private:
    sigset_t previous_;
};
