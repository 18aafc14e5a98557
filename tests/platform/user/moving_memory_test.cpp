// --move-memory: every message through the dispatch point moves the
// unlocked global blocks, so a pointer kept across messages goes stale;
// locked blocks stay put.
#include "platform/kernel/global_memory.h"
#include "user_test_support.h"

namespace win::testing {
namespace {

SessionOptions Moving(bool on) {
  SessionOptions o;
  o.moveMemory = on;
  return o;
}

class MovingMemoryTest : public SessionTest {
 protected:
  MovingMemoryTest() : SessionTest(Moving(true)) {}
};

class StillMemoryTest : public SessionTest {
 protected:
  StillMemoryTest() : SessionTest(Moving(false)) {}
};

// The address of the block after one message was dispatched (unlocked in
// between unless keepLocked).
std::pair<void*, void*> AddressesAroundAMessage(HWND hwnd, bool keepLocked) {
  const HGLOBAL block = GlobalAlloc(GHND, 64);
  void* before = GlobalLock(block);
  static_cast<BYTE*>(before)[0] = 0x5A;
  if (!keepLocked) GlobalUnlock(block);
  SendMessage(hwnd, WM_USER, 0, 0);
  void* after = GlobalLock(block);
  EXPECT_EQ(static_cast<BYTE*>(after)[0], 0x5A);
  EXPECT_EQ(GlobalFlags(block) & GMEM_LOCKCOUNT, keepLocked ? 2u : 1u);
  GlobalUnlock(block);
  if (keepLocked) GlobalUnlock(block);
  EXPECT_EQ(GlobalFlags(block) & GMEM_LOCKCOUNT, 0u);
  GlobalFree(block);
  return {before, after};
}

TEST_F(MovingMemoryTest, UnlockedBlocksMoveAtEachMessageLockedOnesStay) {
  EXPECT_TRUE(CurrentGlobalHeap().MovingMode());
  const HWND hwnd = MakeWindow("w", WS_POPUP, {0, 0, 10, 10});
  const auto [before, after] = AddressesAroundAMessage(hwnd, false);
  EXPECT_NE(before, after);
  const auto [lockedBefore, lockedAfter] = AddressesAroundAMessage(hwnd, true);
  EXPECT_EQ(lockedBefore, lockedAfter);
}

TEST_F(StillMemoryTest, WithoutTheOptionBlocksStay) {
  EXPECT_FALSE(CurrentGlobalHeap().MovingMode());
  const HWND hwnd = MakeWindow("w", WS_POPUP, {0, 0, 10, 10});
  const auto [before, after] = AddressesAroundAMessage(hwnd, false);
  EXPECT_EQ(before, after);
}

}  // namespace
}  // namespace win::testing
