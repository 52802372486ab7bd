#include "platform/kernel/global_memory.h"

#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace {

struct FreeDeleter {
    void operator()(void* memory) const { std::free(memory); }
};

struct Block {
    std::unique_ptr<void, FreeDeleter> memory;  // null = free slot
    int lockCount = 0;
};

// Slot i holds handle i + 1; freed slots are taken again lowest first.
std::vector<Block> blocks;
int allocsUntilFailure = 0;
int locksUntilFailure = 0;

// Counts one call down to the failure the test hook asked for.
bool HookFires(int& callsUntilFailure)
{
    if (callsUntilFailure == 0)
        return false;
    return --callsUntilFailure == 0;
}

Block* Find(HGLOBAL handle)
{
    if (handle == 0 || handle > blocks.size())
        return nullptr;
    Block& block = blocks[handle - 1];
    return block.memory ? &block : nullptr;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT /*flags*/, DWORD bytes)
{
    if (HookFires(allocsUntilFailure))
        return 0;
    size_t slot = 0;
    while (slot < blocks.size() && blocks[slot].memory)
        ++slot;
    if (slot >= std::numeric_limits<HGLOBAL>::max())
        return 0;
    // calloc gives the zero fill, and large blocks come as fresh zero pages.
    std::unique_ptr<void, FreeDeleter> memory{std::calloc(bytes == 0 ? 1 : bytes, 1)};
    if (!memory)
        return 0;
    if (slot == blocks.size())
        blocks.emplace_back();
    blocks[slot] = Block{std::move(memory), 0};
    return static_cast<HGLOBAL>(slot + 1);
}

void* GlobalLock(HGLOBAL handle)
{
    Block* block = Find(handle);
    if (!block || HookFires(locksUntilFailure))
        return nullptr;
    ++block->lockCount;
    return block->memory.get();
}

bool GlobalUnlock(HGLOBAL handle)
{
    Block* block = Find(handle);
    if (!block || block->lockCount == 0)
        return false;
    return --block->lockCount > 0;
}

HGLOBAL GlobalFree(HGLOBAL handle)
{
    Block* block = Find(handle);
    if (!block)
        return handle;
    *block = Block{};
    return 0;
}

int GlobalLockCount(HGLOBAL handle)
{
    const Block* block = Find(handle);
    return block ? block->lockCount : 0;
}

int GlobalBlockCount()
{
    int count = 0;
    for (const Block& block : blocks)
        count += block.memory ? 1 : 0;
    return count;
}

void FailNthGlobalAlloc(int n) { allocsUntilFailure = n; }
void FailNthGlobalLock(int n) { locksUntilFailure = n; }

void ResetGlobalMemoryHooks()
{
    FailNthGlobalAlloc(0);
    FailNthGlobalLock(0);
}
