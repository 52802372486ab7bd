#pragma once
// Temporary files that SIGINT, SIGTERM and SIGHUP remove before the process
// ends as the signal would end it. The paths are kept in static buffers, so
// the handler does nothing but unlink() and re-raise, which are safe in a
// signal handler. A signal the program handles or ignores itself is left alone.

#include <csignal>
#include <filesystem>

// Registers path for removal on SIGINT/SIGTERM/SIGHUP. Returns the slot to pass to
// ForgetTemporaryFile, or -1 when no slot is free or the path is too long
// (the file is then merely not removed on a signal).
int RemoveOnInterrupt(const std::filesystem::path& path);

// The file is gone or in place: a signal no longer removes it.
void ForgetTemporaryFile(int slot);

// Holds SIGINT, SIGTERM and SIGHUP back on this thread while it lives, so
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
