// A backend made on a thread while the program starts: what the program
// sets before it is in place reaches it once it is, the clock and a poll do
// not wait for it, waits and frames do, and one that cannot be made
// leaves its reason and a headless backend, and says so once.
#include "platform/backend/threaded_start.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/real_time_clock.h"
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
  int waits = 0;
  int presents = 0;
  std::chrono::steady_clock::time_point start;  // the clock's
};

using Clock = std::chrono::steady_clock;

class RecordingBackend : public Backend {
 public:
  RecordingBackend(Seen& seen, Clock::time_point start) : seen_(seen), start_(start) { seen_.start = start; }
  DWORD Now() const override { return MillisecondsSince(start_); }
  void Poll() override { ++seen_.polls; }
  bool Wait(std::optional<DWORD>) override {
    ++seen_.waits;
    return true;
  }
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
  Clock::time_point start_;
};

// A maker that waits until the test lets it finish.
class HeldMaker {
 public:
  ThreadedStartBackend::Maker Make(Seen& seen) {
    return [this, &seen](std::string&, Clock::time_point start) -> std::unique_ptr<Backend> {
      release_.get_future().wait();
      return std::make_unique<RecordingBackend>(seen, start);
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
  bool failed = false;
  ThreadedStartBackend backend(maker.Make(seen), error, [&failed] { failed = true; });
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
  EXPECT_EQ(backend.Title(), "KAVORA - a.bmp");

  // Long enough that a clock of the backend's own, started when it is
  // made, would differ.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  maker.Release();
  backend.AwaitReady();
  EXPECT_TRUE(error.empty());
  EXPECT_FALSE(failed);
  EXPECT_EQ(seen.title, "KAVORA - a.bmp");
  EXPECT_EQ(seen.icon, (std::vector<std::uint32_t>{0xFF112233, 0xFF445566, 0xFF778899, 0xFFAABBCC}));
  EXPECT_EQ(seen.iconSize, 2);
  EXPECT_EQ(seen.cursorShape, IDC_WAIT);  // the last one asked for
  EXPECT_EQ(seen.waitDescriptor, 7);
  ASSERT_TRUE(seen.idleHook);
  EXPECT_TRUE(seen.idleHook());
  EXPECT_EQ(hookCalls, 1);
  // One clock before and after, the backend's too (its waits count to the
  // deadlines the session takes from Now()).
  const DWORD after = backend.Now();
  const DWORD backends = MillisecondsSince(seen.start);
  EXPECT_GE(after, before + 20);
  EXPECT_LE(after, backends);
  EXPECT_LE(backends, backend.Now());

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
  ThreadedStartBackend backend(
      [&seen](std::string&, Clock::time_point start) { return std::make_unique<RecordingBackend>(seen, start); },
      error, [] {});
  backend.AwaitReady();
  EXPECT_EQ(seen.title, "");
  EXPECT_EQ(seen.iconSize, 0);
  EXPECT_EQ(seen.cursorShape, -1);
  EXPECT_FALSE(seen.idleHook);
  EXPECT_EQ(seen.waitDescriptor, -1);
}

TEST(ThreadedStartTest, APollFindsNothingYetWaitingAndFramesWaitForTheBackend) {
  Seen seen;
  HeldMaker maker;
  std::string error;
  ThreadedStartBackend backend(maker.Make(seen), error, [] {});
  std::atomic<bool> released = false;
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    released = true;
    maker.Release();
  });
  backend.Poll();
  EXPECT_FALSE(released) << "the poll waited for the backend";
  EXPECT_TRUE(backend.Wait(std::nullopt));  // this one waits for it
  EXPECT_TRUE(released);
  release.join();
  EXPECT_EQ(seen.polls, 0);
  EXPECT_EQ(seen.waits, 1);
  backend.Poll();
  EXPECT_EQ(seen.polls, 1);
  Surface screen = MakeSurface(4, 4);
  backend.Present(screen, {0, 0, 4, 4});
  EXPECT_EQ(seen.presents, 1);
}

TEST(ThreadedStartTest, ABackendThatCannotBeMadeLeavesItsReasonAndAHeadlessOne) {
  std::string error;
  int failures = 0;
  ThreadedStartBackend backend(
      [](std::string& reason, Clock::time_point) -> std::unique_ptr<Backend> {
        reason = "cannot open display :9";
        return nullptr;
      },
      error, [&failures] { ++failures; });
  backend.SetTitle("KAVORA");
  EXPECT_TRUE(error.empty());  // not known before it is waited for
  EXPECT_EQ(failures, 0);
  backend.AwaitReady();
  EXPECT_EQ(error, "cannot open display :9");
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(backend.Title(), "KAVORA");
  // The headless backend's virtual clock.
  const DWORD now = backend.Now();
  EXPECT_TRUE(backend.AdvanceClock(250));
  EXPECT_EQ(backend.Now(), now + 250);
  Surface screen = MakeSurface(4, 4);
  backend.Present(screen, {0, 0, 4, 4});
  backend.Poll();
  EXPECT_EQ(failures, 1);  // said once
}

TEST(ThreadedStartTest, ABackendNeverWaitedForEndsWithIt) {
  Seen seen;
  HeldMaker maker;
  std::string error;
  {
    ThreadedStartBackend backend(maker.Make(seen), error, [] {});
    maker.Release();
  }
  EXPECT_TRUE(error.empty());
}

}  // namespace
}  // namespace win
