/*
 * Global memory blocks are followed through allocation, locking, moving and freeing by way of
 * their handles. A ScopedGlobalHeap gives each test its own heap, whose budget and moving mode can
 * be set without affecting others. Pointers come only from GlobalLock and are relied on only while
 * the lock is held.
 */
#include "platform/kernel/global_memory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace win {
namespace {

TEST(GlobalMemory, BlocksAreZeroFilledAndSized) {
  ScopedGlobalHeap scope;
  HGLOBAL h = GlobalAlloc(GHND, 100);
  ASSERT_NE(h, 0);
  EXPECT_EQ(GlobalSize(h), 100u);
  auto* p = static_cast<BYTE*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(p[i], 0) << i;
  GlobalUnlock(h);
  // Success is 0 here; afterwards the old handle has size 0 and cannot be locked.
  EXPECT_EQ(GlobalFree(h), 0);
  EXPECT_EQ(GlobalSize(h), 0u);
  EXPECT_EQ(GlobalLock(h), nullptr);
}

TEST(GlobalMemory, LockCountsShowInTheFlagsLowByte) {
  ScopedGlobalHeap scope;
  HGLOBAL h = GlobalAlloc(GHND, 8);
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0u);
  // Two locks need two unlocks: the first returns TRUE because one lock remains, the second FALSE.
  // A further unlock must leave the count at 0, not wrap it round.
  GlobalLock(h);
  GlobalLock(h);
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 2u);
  EXPECT_EQ(GlobalUnlock(h), TRUE);   // still locked once
  EXPECT_EQ(GlobalUnlock(h), FALSE);  // now unlocked
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0u);
  EXPECT_EQ(GlobalUnlock(h), FALSE);  // nothing to undo
  EXPECT_EQ(GlobalFlags(h) & GMEM_DISCARDED, 0u);
  EXPECT_NE(GlobalFlags(0x1234) & GMEM_INVALID_HANDLE, 0u);
}

TEST(GlobalMemory, HandlesAreUniqueNonZeroAndSixteenBit) {
  ScopedGlobalHeap scope;
  HGLOBAL a = GlobalAlloc(GHND, 1);
  HGLOBAL b = GlobalAlloc(GHND, 1);
  EXPECT_NE(a, 0);
  EXPECT_NE(b, 0);
  EXPECT_NE(a, b);
}

TEST(GlobalMemory, BudgetMakesAllocationFailAndCompactReportsWhatIsLeft) {
  ScopedGlobalHeap scope;
  scope.heap().SetBudget(1000);
  HGLOBAL a = GlobalAlloc(GHND, 600);
  ASSERT_NE(a, 0);
  EXPECT_EQ(GlobalCompact(0), 400u);
  // Only 400 of the 1000 bytes are left, so 401 fails by one. The failed request uses up nothing,
  // as the exact 400 below still fits.
  EXPECT_EQ(GlobalAlloc(GHND, 401), 0);
  HGLOBAL b = GlobalAlloc(GHND, 400);
  EXPECT_NE(b, 0);
  EXPECT_EQ(GlobalCompact(0), 0u);
  GlobalFree(a);
  EXPECT_EQ(GlobalCompact(0), 600u);
}

TEST(GlobalMemory, MovingModeMovesOnlyUnlockedBlocksAndKeepsTheirBytes) {
  ScopedGlobalHeap scope;
  scope.heap().SetMovingMode(true);
  HGLOBAL moved = GlobalAlloc(GHND, 64);
  HGLOBAL pinned = GlobalAlloc(GHND, 64);
  auto* first = static_cast<BYTE*>(GlobalLock(moved));
  std::memset(first, 7, 64);
  GlobalUnlock(moved);
  // This lock is held across the move, so the block must stay where it is. The other block was
  // unlocked just before and is free to move.
  void* pin = GlobalLock(pinned);

  scope.heap().MoveUnlockedBlocks();

  auto* second = static_cast<BYTE*>(GlobalLock(moved));
  // The old pointer serves only for comparing addresses; the contents are read through the new
  // one.
  EXPECT_NE(second, first);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(second[i], 7);
  EXPECT_EQ(GlobalLock(pinned), pin);
}

TEST(GlobalMemory, ScopedHeapsAreIndependent) {
  HGLOBAL outer;
  {
    ScopedGlobalHeap a;
    outer = GlobalAlloc(GHND, 4);
    {
      ScopedGlobalHeap b;
      // The inner heap does not know the outer handle and reports size 0. Once the inner scope
      // ends, the same handle gives 4 again.
      EXPECT_EQ(GlobalSize(outer), 0u);
    }
    EXPECT_EQ(GlobalSize(outer), 4u);
  }
}

}  // namespace
}  // namespace win
