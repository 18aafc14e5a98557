// The lock guards: each unlocks exactly what it locked when it goes, a
// refused lock unlocks nothing, and a pair tries its source only after its
// destination was locked.
#include "image/image_lock.h"

#include <gtest/gtest.h>

#include "tests/common/guard_recorder.h"

namespace kavora {
namespace {

using testing::GuardRecorder;

constexpr ImageBlock kStale = 0x7F7E;  // never handed out by the test heap
const std::string kLockRefused = "画像処理メモリー: メモリーがロックできません";

win::UINT LockCount(ImageBlock image) { return win::GlobalFlags(image) & win::GMEM_LOCKCOUNT; }

TEST(ImageLock, HoldsTheImageLockedForItsScopeOnly) {
  GuardRecorder rec;
  ImageBlock image = CreateImage(5, 3);
  {
    const ImageLock lock(image);
    ASSERT_TRUE(lock.Locked());
    EXPECT_EQ(lock.Cursor().width, 5);
    EXPECT_EQ(lock.Cursor().height, 3);
    EXPECT_EQ(LockCount(image), 1u);
  }
  EXPECT_EQ(LockCount(image), 0u);
  EXPECT_TRUE(GuardRecorder::Boxes().empty());
  GmemFree(image);
}

TEST(ImageLock, ARefusedLockShowsOneMessageAndUnlocksNothing) {
  GuardRecorder rec;
  { EXPECT_FALSE(ImageLock(kStale).Locked()); }
  { EXPECT_EQ(MemoryLock(kStale).Bytes(), nullptr); }
  EXPECT_EQ(GuardRecorder::Boxes(), (std::vector<std::string>{kLockRefused, kLockRefused}));
}

TEST(MemoryLock, HoldsTheBlockLockedForItsScopeOnly) {
  GuardRecorder rec;
  win::HGLOBAL block = GmemGet(16);
  {
    const MemoryLock lock(block);
    ASSERT_NE(lock.Bytes(), nullptr);
    lock.Bytes()[15] = 7;
    EXPECT_EQ(LockCount(block), 1u);
  }
  EXPECT_EQ(LockCount(block), 0u);
  GmemFree(block);
}

TEST(ImagePairLock, LocksBothOrNeitherAndUnlocksBothWhenItGoes) {
  GuardRecorder rec;
  ImageBlock a = CreateImage(2, 2);
  ImageBlock b = CreateImage(3, 1);
  struct Case {
    const char* name;
    ImageBlock destination;
    ImageBlock source;
    bool locked;
    std::size_t boxes;        // one refusal at most: a refused destination skips the source
    win::UINT countInsideA;   // a's lock count while the pair lives
  } cases[] = {
      {"two images", a, b, true, 0, 1},
      {"one image as both", a, a, true, 0, 2},
      {"refused destination", kStale, a, false, 1, 0},
      {"refused source", a, kStale, false, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GuardRecorder::Boxes().clear();
    {
      const ImagePairLock lock(c.destination, c.source);
      EXPECT_EQ(lock.Locked(), c.locked);
      EXPECT_EQ(LockCount(a), c.countInsideA);
      if (c.locked) {
        EXPECT_EQ(lock.Destination().image, c.destination);
        EXPECT_EQ(lock.Source().image, c.source);
      }
    }
    EXPECT_EQ(GuardRecorder::Boxes().size(), c.boxes);
    EXPECT_EQ(LockCount(a), 0u);
    EXPECT_EQ(LockCount(b), 0u);
  }
  GmemFree(a);
  GmemFree(b);
}

}  // namespace
}  // namespace kavora
