/*
 * Counts the affinity mask; if that fails, hardware_concurrency answers, and its 0 for "unknown"
 * becomes 1.
 */
#include "platform/kernel/parallel_work.h"

#include <sched.h>

#include <algorithm>

int AvailableProcessors()
{
    cpu_set_t allowed;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return std::max(CPU_COUNT(&allowed), 1);
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}
