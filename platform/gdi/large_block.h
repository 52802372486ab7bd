#pragma once
// Memory for a large array of pixels or bytes (a picture of a screen's size
// takes megabytes): aligned to whole huge pages and marked for them, where
// the system offers them. The first touch then costs one page fault for
// each 2 MB instead of one for each 4 KB, which is much of a small export's
// time. Small blocks come from the heap. Pure C++ and POSIX: no Qt.

#include <cstddef>
#include <memory>

namespace gdi {

// The block of `bytes` (uninitialised), or nullptr when there is no memory.
void* AllocateLargeBlock(std::size_t bytes);

struct LargeBlockFree {
    void operator()(void* memory) const;
};

template <class T>
using LargeArray = std::unique_ptr<T[], LargeBlockFree>;

}  // namespace gdi
