#pragma once
// Work split over the processors the process may run on: how many there
// are, and running parts of a job side by side. Pure C++ and POSIX.

#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

// The processors this process may run on (taskset narrows them): at least 1.
int AvailableProcessors();

// Runs work(k) for every part k below count, part 0 on this thread and each
// other on a thread of its own; a part no thread can be started for runs
// here too. Returns when every part is done.
template <class Work>
void RunInParallel(std::size_t count, Work&& work)
{
    std::vector<std::thread> helpers;
    helpers.reserve(count > 0 ? count - 1 : 0);
    for (std::size_t k = 1; k < count; ++k) {
        try {
            helpers.emplace_back([&work, k] { work(k); });
        } catch (const std::system_error&) {
            work(k);
        }
    }
    if (count > 0)
        work(0);
    for (std::thread& helper : helpers)
        helper.join();
}
