#include "image/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "image/parallel_rows.h"

namespace kavora {
namespace {

TEST(WorkerPool, EveryTaskRunsOnceInEveryWalk) {
  WorkerPool pool(3);
  for (int count : {0, 1, 2, 7, 64}) {
    std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
    for (int walk = 0; walk < 20; ++walk) pool.Run(count, 4, [&](int i) { ++runs[static_cast<std::size_t>(i)]; });
    for (const auto& r : runs) EXPECT_EQ(r.load(), 20) << count;
  }
}

// A walk started from inside a task, or while another walk runs, runs on
// its own thread instead of waiting for the busy pool.
TEST(WorkerPool, NestedAndConcurrentWalksFinish) {
  WorkerPool pool(2);
  std::atomic<int> inner{0};
  pool.Run(4, 3, [&](int) { pool.Run(3, 3, [&](int) { ++inner; }); });
  EXPECT_EQ(inner.load(), 12);

  std::atomic<int> total{0};
  std::vector<std::thread> callers;
  for (int c = 0; c < 4; ++c)
    callers.emplace_back([&] {
      for (int walk = 0; walk < 50; ++walk) pool.Run(5, 3, [&](int) { ++total; });
    });
  for (std::thread& t : callers) t.join();
  EXPECT_EQ(total.load(), 4 * 50 * 5);
}

// Whether every one of count tasks is running at once: each waits for the
// others (for at most a few seconds), so it holds only when the walk has a
// thread per task.
bool TasksMeet(WorkerPool& pool, int count) {
  std::atomic<int> running{0};
  std::atomic<bool> allMet{true};
  pool.Run(count, count, [&](int) {
    ++running;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (running.load() < count)
      if (std::chrono::steady_clock::now() > until) {
        allMet = false;
        return;
      }
  });
  return allMet.load();
}

// The workers answer a walk that follows the last at once (while they are
// still awake) and one that comes long after (when they sleep), and the
// pool stops in either state.
TEST(WorkerPool, WorkersJoinWalksAwakeOrAsleep) {
  for (auto pause : {std::chrono::milliseconds(0), std::chrono::milliseconds(30)}) {
    WorkerPool pool(3);
    for (int walk = 0; walk < 5; ++walk) {
      EXPECT_TRUE(TasksMeet(pool, 4)) << pause.count() << " ms, walk " << walk;
      std::this_thread::sleep_for(pause);
    }
  }
}

// A pool without threads runs every task on the caller.
TEST(WorkerPool, WithoutWorkersTheCallerRunsEverything) {
  WorkerPool pool(0);
  std::thread::id caller = std::this_thread::get_id();
  int ran = 0;
  pool.Run(5, 4, [&](int) {
    EXPECT_EQ(std::this_thread::get_id(), caller);
    ++ran;
  });
  EXPECT_EQ(ran, 5);
}

// The bands cover the rows exactly once for every thread count, and a
// count of 1 keeps the walk on the calling thread.
TEST(ParallelRows, BandsCoverTheRowsForEveryThreadCount) {
  for (int threads : {1, 2, 3, 16, 0}) {
    SetParallelThreadCount(threads);
    std::vector<std::atomic<int>> seen(1000);
    std::atomic<bool> elsewhere{false};
    std::thread::id caller = std::this_thread::get_id();
    ParallelRows(0, 1000, 4096, [&](int first, int last) {
      if (std::this_thread::get_id() != caller) elsewhere = true;
      for (int y = first; y < last; ++y) ++seen[static_cast<std::size_t>(y)];
    });
    for (const auto& s : seen) {
      ASSERT_EQ(s.load(), 1) << threads;
    }
    if (threads == 1) {
      EXPECT_FALSE(elsewhere.load());
    }
  }
  SetParallelThreadCount(0);
  EXPECT_GE(ParallelThreadCount(), 1);
}

// A walk takes a thread per two megabytes of work, whatever the setting
// allows beyond that: a small walk runs whole on the calling thread in one
// band.
TEST(ParallelRows, SmallWalksStayOnTheCaller) {
  SetParallelThreadCount(16);
  const long row = 1024;  // pixels: 3 KiB a row
  EXPECT_EQ(WalkThreads(683, row), 1);
  EXPECT_EQ(WalkThreads(1366, row), 2);
  EXPECT_EQ(WalkThreads(6826, row), 9);
  EXPECT_EQ(WalkThreads(100000, row), 16);
  EXPECT_EQ(WalkThreads(300, row, 8), 3);
  EXPECT_EQ(WalkThreads(3, 1L << 20), 3);  // never more threads than rows
  EXPECT_EQ(WalkThreads(0, row), 0);
  std::vector<std::pair<int, int>> bands;
  std::thread::id caller = std::this_thread::get_id();
  ParallelRows(10, 310, row, [&](int first, int last) {
    EXPECT_EQ(std::this_thread::get_id(), caller);
    bands.emplace_back(first, last);
  });
  EXPECT_EQ(bands, (std::vector<std::pair<int, int>>{{10, 310}}));
  SetParallelThreadCount(0);
}

}  // namespace
}  // namespace kavora
