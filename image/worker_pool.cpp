#include "image/worker_pool.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <system_error>

namespace kavora {
namespace {

// Set on the pool's own threads and on a thread while its walk runs, so
// that a walk started from inside a task runs there instead of waiting for
// the pool.
thread_local bool insideWalk = false;

// How long a caller whose own share is done watches for the workers to
// finish before it sleeps until they do: about the time a few tasks of a
// walk worth splitting take.
constexpr int kFinishSpins = 4096;

// How long a worker watches for the next walk after its own before it
// sleeps: walks closer together than this find it awake and pay no
// wake-up, which costs 20 to 150 microseconds on a loaded server. An idle
// program's workers are all asleep this long after its last walk.
constexpr std::chrono::microseconds kIdleSpin{300};
// Watching looks at the clock once in this many looks.
constexpr int kLooksPerClock = 64;

// A hint to the processor that this thread is spinning, where it has one.
inline void SpinPause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

struct Walk {
  std::uint32_t number;
  int count;
  int next;
};

Walk Unpack(std::uint64_t word) {
  return {static_cast<std::uint32_t>(word >> 32), static_cast<int>((word >> 16) & 0xFFFF),
          static_cast<int>(word & 0xFFFF)};
}

std::uint64_t Pack(std::uint32_t number, int count) {
  return static_cast<std::uint64_t>(number) << 32 | static_cast<std::uint64_t>(count) << 16;
}

}  // namespace

WorkerPool& WorkerPool::Shared() {
  static WorkerPool pool(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) - 1);
  return pool;
}

WorkerPool::WorkerPool(int workers) {
  // The pool's threads never take the signals that stop the program, so
  // its handlers run on the thread whose work they clean up after (a new
  // thread starts with its creator's signal mask).
  sigset_t stopSignals, previous;
  sigemptyset(&stopSignals);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stopSignals, signal);
  pthread_sigmask(SIG_BLOCK, &stopSignals, &previous);
  // Room for every worker first: a started worker reads its own entry
  // while later ones are added, so the entries must never move.
  workers_.reserve(static_cast<std::size_t>(std::max(0, workers)));
  for (int i = 0; i < workers; ++i) {
    workers_.push_back(std::make_unique<Worker>());
    try {
      workers_.back()->thread = std::thread([this, i] { Work(i); });
    } catch (const std::system_error&) {
      workers_.pop_back();
      break;  // fewer threads to be had: the walks share those there are
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

WorkerPool::~WorkerPool() {
  stopping_.store(true);
  for (const auto& worker : workers_) Call(*worker);
  for (const auto& worker : workers_) worker->thread.join();
}

void WorkerPool::Run(int count, int threads, const std::function<void(int)>& task) {
  std::unique_lock<std::mutex> busy;
  if (!insideWalk && !workers_.empty() && threads > 1) busy = std::unique_lock<std::mutex>(busy_, std::try_to_lock);
  if (!busy.owns_lock()) {
    for (int i = 0; i < count; ++i) task(i);
    return;
  }
  insideWalk = true;
  for (int first = 0; first < count; first += kMaxTasks)
    RunWalk(first, std::min(kMaxTasks, count - first), threads, task);
  insideWalk = false;
}

void WorkerPool::RunWalk(int first, int count, int threads, const std::function<void(int)>& task) {
  task_ = &task;
  first_ = first;
  done_.store(0, std::memory_order_relaxed);
  const std::uint32_t number = Unpack(walk_.load(std::memory_order_relaxed)).number + 1;
  // The helpers first: a watching worker that sees the new walk reads them.
  helpers_.store(std::min({threads - 1, static_cast<int>(workers_.size()), count - 1}), std::memory_order_relaxed);
  walk_.store(Pack(number, count), std::memory_order_release);
  WakeChildren(-1);
  RunTasks();
  for (int spin = 0; spin < kFinishSpins && done_.load(std::memory_order_acquire) != count; ++spin) SpinPause();
  for (int done = done_.load(std::memory_order_acquire); done != count; done = done_.load(std::memory_order_acquire))
    done_.wait(done, std::memory_order_acquire);
}

void WorkerPool::RunTasks() {
  std::uint64_t word = walk_.load(std::memory_order_acquire);
  for (;;) {
    const Walk walk = Unpack(word);
    if (walk.next >= walk.count) return;
    if (!walk_.compare_exchange_weak(word, word + 1, std::memory_order_acq_rel, std::memory_order_acquire)) continue;
    (*task_)(first_ + walk.next);
    if (done_.fetch_add(1, std::memory_order_acq_rel) + 1 == walk.count) done_.notify_one();
    word = walk_.load(std::memory_order_acquire);
  }
}

// The workers wake as a binary tree, the caller its root: each wakes two
// more, so that no thread spends the time of many wake-ups before it works.
// A worker woken late may wake others for a later walk; they find its
// tasks or none.
void WorkerPool::WakeChildren(int index) {
  const int helpers = helpers_.load(std::memory_order_relaxed);
  for (int child = 2 * index + 2; child < 2 * index + 4 && child < helpers; ++child)
    Call(*workers_[static_cast<std::size_t>(child)]);
}

// Only the caller that finds the worker asleep releases its semaphore, and
// a worker goes to sleep only from watching, so every sleep is woken once.
void WorkerPool::Call(Worker& worker) {
  if (worker.state.exchange(kCalled, std::memory_order_acq_rel) == kSleeping) worker.wake.release();
}

// A watching worker joins a walk that asks for it as soon as it sees one,
// without waiting for the worker above it in the tree to call it.
void WorkerPool::AwaitCall(int index) {
  Worker& worker = *workers_[static_cast<std::size_t>(index)];
  const std::uint32_t seen = Unpack(walk_.load(std::memory_order_acquire)).number;
  int state = kBusy;
  if (!worker.state.compare_exchange_strong(state, kWatching, std::memory_order_acq_rel)) return;  // called
  const auto until = std::chrono::steady_clock::now() + kIdleSpin;
  for (int look = 1;; ++look) {
    if (worker.state.load(std::memory_order_acquire) != kWatching) return;  // called
    if (Unpack(walk_.load(std::memory_order_acquire)).number != seen &&
        index < helpers_.load(std::memory_order_relaxed))
      return;  // a walk that wants it: joined, even if its call comes later
    if (look % kLooksPerClock == 0 && std::chrono::steady_clock::now() >= until) {
      state = kWatching;
      if (worker.state.compare_exchange_strong(state, kSleeping, std::memory_order_acq_rel)) worker.wake.acquire();
      return;
    }
    SpinPause();
  }
}

void WorkerPool::Work(int index) {
  insideWalk = true;
  Worker& worker = *workers_[static_cast<std::size_t>(index)];
  for (;;) {
    AwaitCall(index);
    // An exchange, not a store: it reads the last call, whose walk and
    // stop request it then sees.
    worker.state.exchange(kBusy, std::memory_order_acq_rel);
    if (stopping_.load()) return;
    WakeChildren(index);
    RunTasks();
  }
}

}  // namespace kavora
