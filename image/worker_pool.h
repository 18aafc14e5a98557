// The process's worker threads for row walks: started on first use and kept
// waiting between walks, so that a walk does not pay for starting threads.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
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
  void Work();
  // Takes and runs tasks of the current walk until none is left.
  void RunTasks(std::uint64_t walk);

  std::vector<std::thread> threads_;
  std::mutex busy_;  // held by the thread whose walk runs
  std::mutex mutex_;
  std::condition_variable start_;
  std::condition_variable finished_;
  const std::function<void(int)>* task_ = nullptr;
  int count_ = 0;
  int next_ = 0;
  int done_ = 0;
  int helpers_ = 0;         // workers that may still join the current walk
  std::uint64_t walk_ = 0;  // number of the current walk
  bool stopping_ = false;
};

}  // namespace kavora
