/*
 * Checks the handle-based memory calls through their return values, lock counts and the block
 * count. A block is allocated, locked to get its pointer, unlocked and freed. The calls share
 * process-wide state, so the fixture resets the program around each test.
 */
#include "platform/kernel/global_memory.h"

#include "tests/support/layer_state.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

namespace {

class GlobalMemoryTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override { ResetProgramState(); }
};

TEST_F(GlobalMemoryTest, BlockIsZeroFilledAndKeepsItsLockCount)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4096);
    ASSERT_NE(block, 0);
    auto* bytes = static_cast<std::byte*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_TRUE(std::all_of(bytes, bytes + 4096, [](std::byte b) { return b == std::byte{0}; }));
    EXPECT_EQ(GlobalLock(block), bytes) << "a block does not move between locks";
    EXPECT_EQ(GlobalLockCount(block), 2);
    // The result tells whether locks remain, not whether the call worked: the count goes from 2 to
    // 1 (true), then to 0 (false), and stays at 0.
    EXPECT_TRUE(GlobalUnlock(block)) << "still locked once";
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block)) << "unlocking an unlocked block changes nothing";
    EXPECT_EQ(GlobalLockCount(block), 0);
    EXPECT_EQ(GlobalFree(block), 0);
    EXPECT_EQ(GlobalBlockCount(), 0);
}

TEST_F(GlobalMemoryTest, BadHandlesAreRefused)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    GlobalFree(block);
    // GlobalFree reports failure by returning the handle itself, so for handle 0 the result looks
    // the same as success.
    for (HGLOBAL bad : {HGLOBAL{0}, block, HGLOBAL{999}}) {
        EXPECT_EQ(GlobalLock(bad), nullptr) << bad;
        EXPECT_EQ(GlobalFree(bad), bad) << bad;
        EXPECT_FALSE(GlobalUnlock(bad)) << bad;
    }
}

TEST_F(GlobalMemoryTest, FreedHandlesAreTakenAgainLowestFirst)
{
    HGLOBAL a = GlobalAlloc(GMEM_MOVEABLE, 8);
    HGLOBAL b = GlobalAlloc(GMEM_MOVEABLE, 8);
    HGLOBAL c = GlobalAlloc(GMEM_MOVEABLE, 8);
    // c is freed before a, so reuse in the order of freeing would hand out c first and fail below.
    GlobalFree(c);
    GlobalFree(a);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 8), a);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 8), c);
    EXPECT_NE(GlobalLock(b), nullptr);
    GlobalUnlock(b);
}

TEST_F(GlobalMemoryTest, TestHooksFailTheNthCallOnce)
{
    // Counting starts here: the first allocation succeeds, the second gives 0.
    FailNthGlobalAlloc(2);
    HGLOBAL first = GlobalAlloc(GMEM_MOVEABLE, 8);
    EXPECT_NE(first, 0);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 8), 0);
    EXPECT_NE(GlobalAlloc(GMEM_MOVEABLE, 8), 0) << "the hook fires once";

    FailNthGlobalLock(1);
    EXPECT_EQ(GlobalLock(first), nullptr);
    EXPECT_EQ(GlobalLockCount(first), 0) << "a failed lock adds no lock";
    EXPECT_NE(GlobalLock(first), nullptr);
    GlobalUnlock(first);
}

}  // namespace
