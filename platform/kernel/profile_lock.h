#pragma once
// The advisory lock every read-modify-write of a settings file holds: an
// exclusive flock() on a lock file beside it, so that two instances of the
// program (or a window and a batch command) never write from the same old
// copy and lose each other's keys. Readers need no lock: a settings file is
// only ever replaced whole.

#include <chrono>
#include <filesystem>
#include <system_error>

inline constexpr std::chrono::milliseconds kProfileLockTimeout{10000};

class ProfileLock {
public:
    // Waits up to timeout for the lock on lockPath (created when missing).
    ProfileLock(const std::filesystem::path& lockPath, std::chrono::milliseconds timeout);
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    // Empty when the lock is held; FileError::SettingsLocked after the timeout.
    std::error_code error() const { return error_; }

private:
    int fd_ = -1;
    std::error_code error_;
};
