/*
 * Polls a non-blocking exclusive flock() in the constructor until it is granted, fails or times
 * out, and releases it by closing the descriptor in the destructor; failure leaves fd_ at -1 and
 * the reason in error_.
 */
#include "platform/kernel/profile_lock.h"

#include "platform/kernel/file_errors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

ProfileLock::ProfileLock(const std::filesystem::path& lockPath, std::chrono::milliseconds timeout)
{
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd_ < 0) {
        error_ = LastSystemError();
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::chrono::milliseconds pause{1};
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
            return;
        if (errno != EWOULDBLOCK && errno != EINTR) {
            error_ = LastSystemError();
            break;
        }
        // Tested after an attempt, so a zero timeout still tries once.
        if (std::chrono::steady_clock::now() >= deadline) {
            error_ = FileError::SettingsLocked;
            break;
        }
        std::this_thread::sleep_for(pause);
        // Pauses run 1, 2, 4, 8, 16, 32, then 50 ms.
        pause = std::min(pause * 2, std::chrono::milliseconds{50});
    }
    ::close(fd_);
    fd_ = -1;
}

ProfileLock::~ProfileLock()
{
    if (fd_ >= 0)
        ::close(fd_);  // releases the lock
}
