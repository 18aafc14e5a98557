// The process's worker threads for row walks: started on first use and kept
// waiting between walks, so that a walk does not pay for starting threads.
// A walk wakes only the workers it asks for, each through a semaphore of
// its own, and its tasks are claimed through one atomic word, so that the
// caller never queues for a lock behind workers that wake late. A worker
// stays awake a short while after its walk (kIdleSpin), so that the walks
// of an operation that follow one another do not each pay for waking it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <semaphore>
#include <thread>
#include <vector>

namespace kavora {

class WorkerPool {
 public:
  // The pool of the process, with one worker per hardware thread but one
  // (the calling thread takes part in every walk).
  static WorkerPool& Shared();

  explicit WorkerPool(int workers);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Runs task(i) for every i in [0, count) on the calling thread and at
  // most threads - 1 workers, each taking the next task when it is free, and
  // returns when all have finished. A walk started while another runs, or
  // from inside a task, runs on the calling thread alone.
  void Run(int count, int threads, const std::function<void(int)>& task);

 private:
  // What a worker is doing, as the thread that calls it to a walk sees it.
  enum State : int {
    kBusy,      // in a walk, or on its way to sleep or to watch for one
    kWatching,  // awake, waiting for a walk without sleeping
    kSleeping,  // asleep on its semaphore
    kCalled,    // called to a walk, not yet in it
  };
  struct Worker {
    std::atomic<int> state{kBusy};
    // Counting, though a sleep is woken at most once: the web build's C++
    // library makes a binary semaphore wait by polling, which made the
    // page's threaded walks about twice as slow.
    std::counting_semaphore<> wake{0};
    std::thread thread;
  };
  // The most tasks one walk hands out (the rest go in further walks).
  static constexpr int kMaxTasks = 0xFFFF;

  void Work(int index);
  // Calls the worker to the current walk, waking it if it sleeps.
  static void Call(Worker& worker);
  // Waits until the worker of that index is called or sees a walk that
  // wants it: watching for a while (kIdleSpin), then asleep.
  void AwaitCall(int index);
  // Wakes the workers below the worker of that index (-1: the caller).
  void WakeChildren(int index);
  // Runs count tasks, count at most kMaxTasks, from first on.
  void RunWalk(int first, int count, int threads, const std::function<void(int)>& task);
  // Takes and runs tasks of the current walk until none is left.
  void RunTasks();

  std::vector<std::unique_ptr<Worker>> workers_;
  std::mutex busy_;  // held by the thread whose walk runs
  // The current walk: its number (high 32 bits), task count (next 16) and
  // next task to hand out (low 16). A task is claimed by raising the next
  // task while number and count are still those of the walk, so a worker
  // that wakes after its walk has ended claims nothing of the next one.
  std::atomic<std::uint64_t> walk_{0};
  const std::function<void(int)>* task_ = nullptr;  // of the current walk
  int first_ = 0;                                   // index of its first task
  std::atomic<int> done_{0};                        // tasks of the walk finished
  std::atomic<int> helpers_{0};                     // workers the walk wakes
  std::atomic<bool> stopping_{false};
};

}  // namespace kavora
