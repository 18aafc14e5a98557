/*
 * Checks the guarded calls that get, lock, unlock and free global memory, and three small byte
 * helpers. In the memory tests a GuardRecorder made first provides the heap, whose budget decides
 * when an allocation fails, and gathers the trace lines and message boxes the calls produce. Where
 * a test compares one of these lists it compares it whole, so a surplus entry fails like a missing
 * one.
 */
#include "image/memory_guard.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "image/byte_helpers.h"
#include "tests/common/guard_recorder.h"

namespace kavora {
namespace {

using testing::GuardRecorder;

std::string Hex(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", value);
  return text;
}

TEST(MemoryGuard, FreeOfHandleZeroWritesOnlyTheFreeSizeLine) {
  GuardRecorder rec;
  rec.heap().SetBudget(5000);
  EXPECT_EQ(GmemFree(0), 1);
  EXPECT_EQ(rec.lines, std::vector<std::string>{"Global Mem Free[5000]"});
  EXPECT_TRUE(GuardRecorder::Boxes().empty());
}

TEST(MemoryGuard, AllocateThenFreeTracesInOrder) {
  GuardRecorder rec;
  rec.heap().SetBudget(1000);
  win::HGLOBAL h = GmemGet(100);
  ASSERT_NE(h, 0);
  EXPECT_EQ(GmemFree(h), 1);
  // The free-size line shows the full 1000 again, so the size is read after the block has gone
  // back to the heap. Handles are traced in lower-case hex without padding.
  EXPECT_EQ(rec.lines, (std::vector<std::string>{"GmemGet Handle[" + Hex(h) + "]", "GmemFree Handle[" + Hex(h) + "]",
                                                 "Global Mem Free[1000]"}));
  EXPECT_EQ(rec.heap().BlockCount(), 0u);
}

TEST(MemoryGuard, NewBlockIsZeroFilled) {
  GuardRecorder rec;
  win::HGLOBAL h = GmemGet(100);
  auto* bytes = static_cast<std::uint8_t*>(GmemLock(h));
  ASSERT_NE(bytes, nullptr);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(bytes[i], 0) << i;
  EXPECT_EQ(GmemUnlock(h), 1);
  GmemFree(h);
}

TEST(MemoryGuard, FailedAllocationShowsMessageAndReturnsZero) {
  GuardRecorder rec;
  // One byte short: 11 are asked for and 10 exist. The handle line belongs to successful
  // allocations, so no trace is expected.
  rec.heap().SetBudget(10);
  EXPECT_EQ(GmemGet(11), 0);
  EXPECT_EQ(GuardRecorder::Boxes(), std::vector<std::string>{"画像処理メモリー: メモリーが確保できません"});
  EXPECT_TRUE(rec.lines.empty());
}

TEST(MemoryGuard, UnlockOfUnlockedBlockRefusesAndBlockStaysUsable) {
  GuardRecorder rec;
  win::HGLOBAL h = GmemGet(8);
  EXPECT_EQ(GmemUnlock(h), 0);
  EXPECT_EQ(GuardRecorder::Boxes(), std::vector<std::string>{"画像処理メモリー: メモリーがアンロックできません"});
  // The refused unlock must leave the lock count at zero, or this lock and its single unlock would
  // not balance before the free.
  auto* bytes = static_cast<std::uint8_t*>(GmemLock(h));
  ASSERT_NE(bytes, nullptr);
  bytes[7] = 9;
  EXPECT_EQ(GmemUnlock(h), 1);
  EXPECT_EQ(GmemFree(h), 1);
}

TEST(MemoryGuard, LocksNestAndEachUnlockUndoesOne) {
  GuardRecorder rec;
  win::HGLOBAL h = GmemGet(4);
  ASSERT_NE(GmemLock(h), nullptr);
  ASSERT_NE(GmemLock(h), nullptr);
  EXPECT_EQ(win::GlobalFlags(h) & win::GMEM_LOCKCOUNT, 2u);
  EXPECT_EQ(GmemUnlock(h), 1);
  EXPECT_EQ(GmemUnlock(h), 1);
  EXPECT_EQ(GmemUnlock(h), 0);
  GmemFree(h);
}

TEST(MemoryGuard, LockOfUnknownHandleLogsAndShowsMessage) {
  GuardRecorder rec;
  EXPECT_EQ(GmemLock(0x1234), nullptr);
  EXPECT_EQ(rec.lines, std::vector<std::string>{"GlobalLock Error[1234]"});
  EXPECT_EQ(GuardRecorder::Boxes(), std::vector<std::string>{"画像処理メモリー: メモリーがロックできません"});
}

// The result is a byte offset, or -1 when nothing matches. An empty pattern also gives -1, unlike
// strstr, which would match at the start.
TEST(ByteHelpers, FindText) {
  struct Case {
    const char* text;
    const char* pattern;
    int expected;
  } cases[] = {
      {"JPG2BMP", "BMP", 4}, {"JPG2BMP", "JPG", 0},         {"", "BMP", -1},    {"JPG2BMP", "", -1}, {"BM", "BMP", -1},
      {"abcabc", "ca", 2},   {"完了 - JPG2BMP", "完了", 0}, {"abc", "abd", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(FindText(c.text, c.pattern), c.expected) << c.text << " / " << c.pattern;
}

// SameBytes answers like memcmp: 0 means equal and 1 means different. A count of zero or less
// compares nothing and gives 0, while FillBytes with count 0 returns 0 and writes nothing.
TEST(ByteHelpers, FillBytesAndSameBytes) {
  unsigned char a[5] = {1, 2, 3, 4, 5};
  EXPECT_EQ(FillBytes(a, 7, 0), 0);
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(FillBytes(a, 7, 3), 1);
  unsigned char expected[5] = {7, 7, 7, 4, 5};
  EXPECT_EQ(SameBytes(a, expected, 5), 0);
  expected[4] = 6;
  EXPECT_EQ(SameBytes(a, expected, 4), 0);
  EXPECT_EQ(SameBytes(a, expected, 5), 1);
  EXPECT_EQ(SameBytes(a, expected, 0), 0);
  EXPECT_EQ(SameBytes(a, expected, -3), 0);
}

}  // namespace
}  // namespace kavora
