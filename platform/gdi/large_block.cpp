#include "platform/gdi/large_block.h"

#include <algorithm>
#include <cstdlib>

#include <sys/mman.h>

namespace gdi {

namespace {

// A transparent huge page on x86-64 and most other 64-bit systems.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

void* AllocateLargeBlock(std::size_t bytes)
{
    // From half a huge page up, a whole one is worth its unused part: the
    // filtered rows of a 1920 x 1080 picture are just under 2 MB.
    if (bytes < kHugePage / 2) return std::malloc(std::max<std::size_t>(bytes, 1));
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* memory = nullptr;
    if (::posix_memalign(&memory, kHugePage, rounded) != 0) return nullptr;
#ifdef MADV_HUGEPAGE
    ::madvise(memory, rounded, MADV_HUGEPAGE);  // a hint: a refusal changes nothing
#endif
    return memory;
}

void LargeBlockFree::operator()(void* memory) const { std::free(memory); }

}  // namespace gdi
