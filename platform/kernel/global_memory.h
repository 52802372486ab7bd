#pragma once
// Movable memory blocks addressed by small handles. A block is allocated
// zero-filled, must be locked to get its address, and keeps a lock count.

#include <cstdint>

using HGLOBAL = uint16_t;  // 0 = no block
using DWORD = uint32_t;
using UINT = uint16_t;

constexpr UINT GMEM_MOVEABLE = 0x0002;

// Returns the new block's handle, or 0 when the memory is not available.
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
// The same, but the block's bytes are left as they come (not zero-filled):
// for a block its owner writes whole before anything reads it.
HGLOBAL GlobalAllocForOverwrite(DWORD bytes);
// Returns the block's address and adds one lock, or nullptr for a bad handle.
void* GlobalLock(HGLOBAL block);
// Releases one lock; returns true while the block stays locked.
bool GlobalUnlock(HGLOBAL block);
// Releases the block; returns 0 on success, the handle itself when it was bad.
HGLOBAL GlobalFree(HGLOBAL block);

// Lock count of a block (0 for a bad handle): for tests and assertions.
int GlobalLockCount(HGLOBAL block);
// Number of blocks allocated and not yet freed.
int GlobalBlockCount();

// Test hook: make the Nth allocation or lock from now on fail (1 = the next
// one). 0 turns the failure off. Each hook fires once.
void FailNthGlobalAlloc(int n);
void FailNthGlobalLock(int n);

// Turns both test hooks off, as at program start.
void ResetGlobalMemoryHooks();
