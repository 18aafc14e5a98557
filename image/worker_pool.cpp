#include "image/worker_pool.h"

#include <signal.h>

#include <algorithm>
#include <system_error>

namespace kavora {
namespace {

// Set on the pool's own threads, so that a walk started from inside a task
// runs there instead of waiting for the pool.
thread_local bool insideWorker = false;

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
  for (int i = 0; i < workers; ++i) {
    try {
      threads_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      break;  // fewer threads to be had: the walks share those there are
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  start_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void WorkerPool::Run(int count, int threads, const std::function<void(int)>& task) {
  std::unique_lock<std::mutex> busy(busy_, std::try_to_lock);
  if (insideWorker || !busy.owns_lock() || threads_.empty() || threads <= 1) {
    for (int i = 0; i < count; ++i) task(i);
    return;
  }
  std::uint64_t walk;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    task_ = &task;
    count_ = count;
    next_ = 0;
    done_ = 0;
    helpers_ = threads - 1;
    walk = ++walk_;
  }
  start_.notify_all();
  RunTasks(walk);
  std::unique_lock<std::mutex> lock(mutex_);
  finished_.wait(lock, [this] { return done_ == count_; });
  task_ = nullptr;
}

void WorkerPool::RunTasks(std::uint64_t walk) {
  std::unique_lock<std::mutex> lock(mutex_);
  while (walk_ == walk && next_ < count_) {
    int i = next_++;
    const std::function<void(int)>& task = *task_;
    lock.unlock();
    task(i);
    lock.lock();
    if (++done_ == count_) finished_.notify_all();
  }
}

void WorkerPool::Work() {
  insideWorker = true;
  std::uint64_t seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    start_.wait(lock, [&] { return stopping_ || (walk_ != seen && task_ != nullptr); });
    if (stopping_) return;
    seen = walk_;
    if (helpers_ == 0) continue;
    --helpers_;
    lock.unlock();
    RunTasks(seen);
    lock.lock();
  }
}

}  // namespace kavora
