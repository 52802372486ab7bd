#include "platform/kernel/global_memory.h"

#include "platform/kernel/handle_table.h"

#include <cstdlib>
#include <memory>

namespace {

struct FreeDeleter {
    void operator()(void* memory) const { std::free(memory); }
};

struct Block {
    std::unique_ptr<void, FreeDeleter> memory;
    int lockCount = 0;
};

// Lowest free first: a new document's columns get the handles 1, 2, 3 ...
// again. HGLOBAL is the bare number the program stores in its records, so
// blocks carry no generation check.
HandleTable<struct GlobalBlockKind, Block, SlotReuse::LowestFreeFirst> blocks("memory block");
int allocsUntilFailure = 0;
int locksUntilFailure = 0;

// Counts one call down to the failure the test hook asked for.
bool HookFires(int& callsUntilFailure)
{
    if (callsUntilFailure == 0)
        return false;
    return --callsUntilFailure == 0;
}

Block* Find(HGLOBAL handle) { return blocks.find(Handle<GlobalBlockKind>(handle)); }

// A new block of `bytes`, zero-filled or as the allocator leaves it.
HGLOBAL NewBlock(DWORD bytes, bool zeroFilled)
{
    if (HookFires(allocsUntilFailure))
        return 0;
    const std::size_t size = bytes == 0 ? 1 : bytes;
    // calloc gives the zero fill, and large blocks come as fresh zero pages.
    std::unique_ptr<void, FreeDeleter> memory{zeroFilled ? std::calloc(size, 1) : std::malloc(size)};
    if (!memory)
        return 0;
    return blocks.add(Block{std::move(memory), 0}).value;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT /*flags*/, DWORD bytes) { return NewBlock(bytes, true); }

HGLOBAL GlobalAllocForOverwrite(DWORD bytes) { return NewBlock(bytes, false); }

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
    return blocks.remove(Handle<GlobalBlockKind>(handle)) ? 0 : handle;
}

int GlobalLockCount(HGLOBAL handle)
{
    const Block* block = Find(handle);
    return block ? block->lockCount : 0;
}

int GlobalBlockCount() { return static_cast<int>(blocks.liveCount()); }

void FailNthGlobalAlloc(int n) { allocsUntilFailure = n; }
void FailNthGlobalLock(int n) { locksUntilFailure = n; }

void ResetGlobalMemoryHooks()
{
    FailNthGlobalAlloc(0);
    FailNthGlobalLock(0);
}
