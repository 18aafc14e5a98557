// A backend made on a thread while the program starts: what the program
// sets before it is in place reaches it once it is, the clock runs without
// waiting for it, input and frames go to it, and one that cannot be made
// leaves its reason and a headless backend.
#include "platform/backend/threaded_start.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/user/cursor.h"

namespace win {
namespace {

// What the backend made on the thread was given.
struct Seen {
  std::string title;
  std::vector<std::uint32_t> icon;
  int iconSize = 0;
  int cursorShape = -1;
  std::function<bool()> idleHook;
  int waitDescriptor = -1;
  int polls = 0;
  int presents = 0;
};

class RecordingBackend : public Backend {
 public:
  explicit RecordingBackend(Seen& seen) : seen_(seen) {}
  DWORD Now() const override { return 1000000; }  // never the one used
  void Poll() override { ++seen_.polls; }
  bool Wait(std::optional<DWORD>) override { return true; }
  void Present(const Surface&, const RECT&) override { ++seen_.presents; }
  void ShowCursorShape(int systemCursor) override { seen_.cursorShape = systemCursor; }
  void MovePointer(POINT) override {}
  bool AdvanceClock(DWORD) override { return false; }
  void SetIdleHook(std::function<bool()> hook) override { seen_.idleHook = std::move(hook); }
  void SetIcon(const std::vector<std::uint32_t>& pixels, int size) override {
    seen_.icon = pixels;
    seen_.iconSize = size;
  }
  void SetTitle(const std::string& title) override { seen_.title = title; }
  void SetWaitDescriptor(int fd) override { seen_.waitDescriptor = fd; }

 private:
  Seen& seen_;
};

// A maker that waits until the test lets it finish.
class HeldMaker {
 public:
  ThreadedStartBackend::Maker Make(Seen& seen) {
    return [this, &seen](std::string&) -> std::unique_ptr<Backend> {
      release_.get_future().wait();
      return std::make_unique<RecordingBackend>(seen);
    };
  }
  void Release() { release_.set_value(); }

 private:
  std::promise<void> release_;
};

TEST(ThreadedStartTest, WhatIsSetBeforeTheBackendIsInPlaceReachesIt) {
  Seen seen;
  HeldMaker maker;
  std::string error;
  ThreadedStartBackend backend(maker.Make(seen), error);
  // None of these waits for the maker, which is still held.
  backend.SetTitle("first");
  backend.SetTitle("KAVORA - a.bmp");
  backend.SetIcon({0xFF112233, 0xFF445566, 0xFF778899, 0xFFAABBCC}, 2);
  backend.ShowCursorShape(IDC_CROSS);
  backend.ShowCursorShape(IDC_WAIT);
  int hookCalls = 0;
  backend.SetIdleHook([&hookCalls] { return ++hookCalls > 0; });
  backend.SetWaitDescriptor(7);
  const DWORD before = backend.Now();
  EXPECT_LT(before, 60000u);  // the thread's own clock, not the backend's
  EXPECT_EQ(backend.Title(), "KAVORA - a.bmp");

  maker.Release();
  backend.AwaitReady();
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(seen.title, "KAVORA - a.bmp");
  EXPECT_EQ(seen.icon, (std::vector<std::uint32_t>{0xFF112233, 0xFF445566, 0xFF778899, 0xFFAABBCC}));
  EXPECT_EQ(seen.iconSize, 2);
  EXPECT_EQ(seen.cursorShape, IDC_WAIT);  // the last one asked for
  EXPECT_EQ(seen.waitDescriptor, 7);
  ASSERT_TRUE(seen.idleHook);
  EXPECT_TRUE(seen.idleHook());
  EXPECT_EQ(hookCalls, 1);
  EXPECT_GE(backend.Now(), before);  // the same clock goes on
  EXPECT_LT(backend.Now(), 60000u);

  // Once in place, calls go straight on.
  backend.SetTitle("KAVORA");
  backend.ShowCursorShape(IDC_IBEAM);
  backend.SetWaitDescriptor(-1);
  EXPECT_EQ(seen.title, "KAVORA");
  EXPECT_EQ(seen.cursorShape, IDC_IBEAM);
  EXPECT_EQ(seen.waitDescriptor, -1);
}

TEST(ThreadedStartTest, NothingSetIsNothingHandedOn) {
  Seen seen;
  std::string error;
  ThreadedStartBackend backend([&seen](std::string&) { return std::make_unique<RecordingBackend>(seen); }, error);
  backend.AwaitReady();
  EXPECT_EQ(seen.title, "");
  EXPECT_EQ(seen.iconSize, 0);
  EXPECT_EQ(seen.cursorShape, -1);
  EXPECT_FALSE(seen.idleHook);
  EXPECT_EQ(seen.waitDescriptor, -1);
}

TEST(ThreadedStartTest, InputAndFramesWaitForTheBackend) {
  Seen seen;
  HeldMaker maker;
  std::string error;
  ThreadedStartBackend backend(maker.Make(seen), error);
  // Poll waits for the maker, which another thread lets go.
  std::thread release([&maker] { maker.Release(); });
  backend.Poll();
  release.join();
  EXPECT_EQ(seen.polls, 1);
  Surface screen = MakeSurface(4, 4);
  backend.Present(screen, {0, 0, 4, 4});
  EXPECT_EQ(seen.presents, 1);
}

TEST(ThreadedStartTest, ABackendThatCannotBeMadeLeavesItsReasonAndAHeadlessOne) {
  std::string error;
  ThreadedStartBackend backend(
      [](std::string& reason) -> std::unique_ptr<Backend> {
        reason = "cannot open display :9";
        return nullptr;
      },
      error);
  backend.SetTitle("KAVORA");
  EXPECT_TRUE(error.empty());  // not known before it is waited for
  backend.AwaitReady();
  EXPECT_EQ(error, "cannot open display :9");
  EXPECT_EQ(backend.Title(), "KAVORA");
  // The headless backend's virtual clock.
  const DWORD now = backend.Now();
  EXPECT_TRUE(backend.AdvanceClock(250));
  EXPECT_EQ(backend.Now(), now + 250);
  Surface screen = MakeSurface(4, 4);
  backend.Present(screen, {0, 0, 4, 4});
  backend.Poll();
}

TEST(ThreadedStartTest, ABackendNeverWaitedForEndsWithIt) {
  Seen seen;
  HeldMaker maker;
  std::string error;
  {
    ThreadedStartBackend backend(maker.Make(seen), error);
    maker.Release();
  }
  EXPECT_TRUE(error.empty());
}

}  // namespace
}  // namespace win
