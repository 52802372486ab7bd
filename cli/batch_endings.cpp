#include "cli/batch_endings.h"

#include "platform/kernel/interrupt_cleanup.h"

#include <atomic>
#include <csignal>
#include <exception>
#include <new>
#include <unistd.h>

namespace {

std::terminate_handler previousHandler = nullptr;

bool EndingOnBadAlloc()
{
    const std::exception_ptr current = std::current_exception();
    if (!current) return false;
    try {
        std::rethrow_exception(current);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {
    }
    return false;
}

// Runs in whichever thread the exception escaped from; only calls that are
// safe while other threads still run and no memory is left.
[[noreturn]] void EndOnUncaughtException()
{
    static std::atomic_flag ending = ATOMIC_FLAG_INIT;
    if (EndingOnBadAlloc()) {
        // A second thread out of memory waits for the first to end the process.
        if (ending.test_and_set())
            for (;;)
                ::pause();
        RemoveTemporaryFilesNow();
        static constexpr char kMessage[] = "vantrel: out of memory\n";
        (void)!::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
        ::_exit(1);
    }
    if (previousHandler) previousHandler();
    std::abort();
}

}  // namespace

void PrepareBatchEndings()
{
    std::signal(SIGPIPE, SIG_IGN);
    previousHandler = std::set_terminate(EndOnUncaughtException);
}
