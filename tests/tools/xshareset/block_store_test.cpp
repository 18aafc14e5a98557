// The server's store on its own: numbering, limits, lock counts, and reads
// and writes that never reach outside a block.
#include "tools/xshareset/block_store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "xshare/xshare.h"

namespace xshareset {
namespace {

// Allocate answers with the block's number as status and its size as value. Number 0 asks for the
// lowest free one, any other number for exactly that block.
TEST(BlockStore, NumbersAreTheLowestFreeOrTheOneAskedFor) {
  BlockStore store;
  EXPECT_EQ(store.Allocate(0, 10), (Answer{1, 10}));
  EXPECT_EQ(store.Allocate(5, 20), (Answer{5, 20}));
  // Block 5 is taken, but 2 is the lowest gap, so numbering does not go on from the highest number
  // in use.
  EXPECT_EQ(store.Allocate(0, 30), (Answer{2, 30}));
  EXPECT_EQ(store.Free(1), (Answer{1, 10}));
  EXPECT_EQ(store.Allocate(0, 40), (Answer{1, 40}));
  EXPECT_EQ(store.Allocate(5, 1), kFailed) << "block 5 is in use";
  EXPECT_EQ(store.Info(XSHARE_INFO_BLOCKS), (Answer{1, 3}));
  // 20 + 30 + 40 bytes are held now; the 10 of the freed block 1 no longer count, though its
  // number is in use again.
  EXPECT_EQ(store.Info(XSHARE_INFO_BYTES), (Answer{1, 90}));
  EXPECT_EQ(store.FreeAll(), (Answer{1, 3}));
  EXPECT_EQ(store.Info(XSHARE_INFO_BYTES), (Answer{1, 0}));
  EXPECT_EQ(store.Size(5), kFailed);
}

// A refused request has to leave the block count at 0, which is checked once after all the cases.
TEST(BlockStore, RequestsPastTheLimitsFailAndChangeNothing) {
  BlockStore store;
  struct Case {
    const char* what;
    std::uint16_t number;
    std::intptr_t size;
  };
  const Case cases[] = {
      {"no bytes", 0, 0},
      {"negative size", 0, -1},
      {"one byte over the block limit", 0, XSHARE_MAX_BLOCK_SIZE + 1},
      {"number past the limit", XSHARE_MAX_BLOCKS + 1, 16},
      {"number far past the limit", 0xFFFF, 16},
  };
  for (const Case& c : cases) EXPECT_EQ(store.Allocate(c.number, c.size), kFailed) << c.what;
  EXPECT_EQ(store.Info(XSHARE_INFO_BLOCKS), (Answer{1, 0}));

  // The whole store is limited too, and every number can be used once.
  for (int i = 0; i < 4; ++i) ASSERT_EQ(store.Allocate(0, XSHARE_MAX_BLOCK_SIZE).status, i + 1);
  // Four blocks of the largest size use up the byte limit, so even one byte fails while the number
  // 5 is still free.
  EXPECT_EQ(store.Allocate(0, 1), kFailed) << "the store is full";
  EXPECT_EQ(store.FreeAll(), (Answer{1, 4}));
  // One-byte blocks keep the total small, so this time the numbers run out and not the bytes. The
  // FreeAll before it is needed for the numbering to start at 1 again.
  for (int i = 1; i <= XSHARE_MAX_BLOCKS; ++i) ASSERT_EQ(store.Allocate(0, 1).status, i);
  EXPECT_EQ(store.Allocate(0, 1), kFailed) << "every number is in use";
  EXPECT_EQ(store.Info(XSHARE_INFO_BLOCK_LIMIT), (Answer{1, XSHARE_MAX_BLOCKS}));
  EXPECT_EQ(store.Info(XSHARE_INFO_SIZE_LIMIT), (Answer{1, XSHARE_MAX_BLOCK_SIZE}));
  EXPECT_EQ(store.Info(XSHARE_INFO_STORE_LIMIT), (Answer{1, XSHARE_MAX_STORE_SIZE}));
  EXPECT_EQ(store.Info(5), kFailed);
}

// Read and Write must accept and refuse the same ranges, so each case has one answer for both. A
// success carries the number of bytes moved as its value.
TEST(BlockStore, TransfersStayInsideTheBlock) {
  BlockStore store;
  ASSERT_EQ(store.Allocate(0, 16).status, 1);
  const std::vector<std::uint8_t> pattern = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  EXPECT_EQ(store.Write(1, 0, 16, pattern), (Answer{1, 16}));
  struct Case {
    const char* what;
    std::uint16_t number;
    std::intptr_t offset;
    std::intptr_t count;
    Answer answer;
  };
  // 8 + INTPTR_MAX does not fit in the type, so a range check that simply adds offset and count
  // would overflow here.
  const std::intptr_t huge = INTPTR_MAX;
  const Case cases[] = {
      {"the whole block", 1, 0, 16, {1, 16}},         {"the last byte", 1, 15, 1, {1, 1}},
      {"nothing at the end", 1, 16, 0, {1, 0}},       {"one byte past the end", 1, 10, 7, kFailed},
      {"offset past the end", 1, 17, 0, kFailed},     {"negative offset", 1, -1, 2, kFailed},
      {"negative count", 1, 0, -1, kFailed},          {"offset and count that overflow", 1, 8, huge, kFailed},
      {"offset that overflows", 1, huge, 8, kFailed}, {"unknown block", 2, 0, 1, kFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With 20 bytes against the block's 16, this buffer has room for 10 + 7 = 17, so that case is
    // refused for the block's end and not the buffer's. 0xEE is not in the pattern and shows any
    // stray byte.
    std::vector<std::uint8_t> into(20, 0xEE);
    EXPECT_EQ(store.Read(c.number, c.offset, c.count, into), c.answer);
    const std::vector<std::uint8_t> from(20, 0x77);
    EXPECT_EQ(store.Write(c.number, c.offset, c.count, from), c.answer);
    if (c.answer == kFailed) {
      EXPECT_EQ(into, std::vector<std::uint8_t>(20, 0xEE));
      EXPECT_EQ(*store.Bytes(1), pattern) << "a failed write changed the block";
    }
    // A write that succeeded left 0x77 in the block; without the pattern put back, the next
    // refused case would fail its comparison.
    store.Write(1, 0, 16, pattern);
  }
  EXPECT_EQ(store.Read(1, 0, 1, {}), kFailed);
  EXPECT_EQ(store.Write(1, 0, 1, {}), kFailed);
}

TEST(BlockStore, TransfersStayInsideTheCallersBuffer) {
  BlockStore store;
  ASSERT_EQ(store.Allocate(0, 4096).status, 1);
  std::vector<std::uint8_t> memory(8, 0xEE);
  // The span covers one byte of eight. The other seven belong to the test, so a small overrun
  // shows up as a changed 0xEE.
  const std::span<std::uint8_t> one(memory.data(), 1);
  // The range fits the block exactly, so only the length of the caller's span can be the reason
  // for the refusal.
  EXPECT_EQ(store.Read(1, 0, 4096, one), kFailed);
  EXPECT_EQ(store.Read(1, 0, 2, one), kFailed);
  EXPECT_EQ(memory, std::vector<std::uint8_t>(8, 0xEE)) << "a read wrote past the buffer";
  EXPECT_EQ(store.Write(1, 0, 4096, one), kFailed);
  EXPECT_EQ(*store.Bytes(1), std::vector<std::uint8_t>(4096, 0)) << "a write took bytes from past the buffer";
  EXPECT_EQ(store.Read(1, 0, 1, one), (Answer{1, 1}));
  EXPECT_EQ(memory[0], 0);
}

TEST(BlockStore, LocksAreCountedAndTheTokenIsNeverZero) {
  BlockStore store;
  ASSERT_EQ(store.Allocate(3, 8).status, 3);
  EXPECT_EQ(store.Unlock(3), kFailed) << "not locked";
  // The token holds the block number above bit 16 and the lock count below: 3 << 16 | 1 is 196609.
  // Numbers start at 1, so it cannot be zero.
  EXPECT_EQ(store.Lock(3), (Answer{1, 3 << 16 | 1}));
  EXPECT_EQ(store.Lock(3), (Answer{1, 3 << 16 | 2}));
  // This counts locked blocks, not locks: block 3 is locked twice and counts once. Unlock's value
  // is the number of locks left.
  EXPECT_EQ(store.LockedCount(), (Answer{1, 1}));
  EXPECT_EQ(store.Unlock(3), (Answer{1, 1}));
  EXPECT_EQ(store.Unlock(3), (Answer{1, 0}));
  EXPECT_EQ(store.Unlock(3), kFailed);
  EXPECT_EQ(store.LockedCount(), (Answer{1, 0}));
  EXPECT_EQ(store.Lock(4), kFailed);
  EXPECT_EQ(store.Handle(3), (Answer{3, 8}));
  EXPECT_EQ(store.Handle(4), kFailed);
  EXPECT_EQ(store.Fill(3, 0xAB), (Answer{1, 8}));
  EXPECT_EQ(*store.Bytes(3), std::vector<std::uint8_t>(8, 0xAB));
}

TEST(BlockStore, ReplacingABlockKeepsTheLimits) {
  BlockStore store;
  ASSERT_EQ(store.Allocate(0, XSHARE_MAX_BLOCK_SIZE).status, 1);
  ASSERT_EQ(store.Allocate(0, XSHARE_MAX_BLOCK_SIZE).status, 2);
  ASSERT_EQ(store.Allocate(0, XSHARE_MAX_BLOCK_SIZE).status, 3);
  // This block is 4 bytes short of the largest size, which leaves the full store exactly 4 bytes
  // of room.
  ASSERT_EQ(store.Allocate(0, XSHARE_MAX_BLOCK_SIZE - 4).status, 4);
  // The new contents are 3 bytes longer than the old and fit only if the old size is taken off the
  // total first.
  EXPECT_EQ(store.Replace(4, std::vector<std::uint8_t>(XSHARE_MAX_BLOCK_SIZE - 1, 1)),
            (Answer{1, XSHARE_MAX_BLOCK_SIZE - 1}));
  EXPECT_EQ(store.Replace(4, std::vector<std::uint8_t>(XSHARE_MAX_BLOCK_SIZE + 1, 1)), kFailed);
  EXPECT_EQ(store.Replace(4, {}), kFailed);
  EXPECT_EQ(store.Replace(9, {1}), kFailed);
  EXPECT_EQ(store.Replace(1, {1, 2}), (Answer{1, 2}));
  // Blocks 2 and 3 are still full, block 1 holds 2 bytes and block 4 one less than the limit; the
  // refused replacements added nothing.
  EXPECT_EQ(store.Info(XSHARE_INFO_BYTES), (Answer{1, 2 * XSHARE_MAX_BLOCK_SIZE + 2 + XSHARE_MAX_BLOCK_SIZE - 1}));
}

}  // namespace
}  // namespace xshareset
