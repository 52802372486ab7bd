#pragma once
// Work split across the processors this process may run on: how many there
// are, and running the parts of a piece of work on threads of their own.

#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

// The processors in the process's affinity mask (taskset narrows them), or
// the machine's count when the mask cannot be read; at least 1.
int ProcessorsAvailable();

// Runs work(k) for every part k below count and returns when all are done:
// part 0 on the calling thread, each other part on a thread of its own, or
// on the calling thread too when no thread can be started for it. The parts
// must not share anything they write.
template <class Work>
void ForEachPart(std::size_t count, Work&& work)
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
