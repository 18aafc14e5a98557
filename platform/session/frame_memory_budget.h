// The memory that the unfinished frames of all of a host's connections
// may hold together: a peer that sends part of a large frame and waits
// pins what arrived, and many such peers would pin the editor's memory.
#pragma once

#include <cstddef>

namespace win::bridge {

// What all peers' unfinished frames may hold by default.
constexpr std::size_t kDefaultFrameMemoryBound = 64 * 1024 * 1024;

class FrameMemoryBudget {
 public:
  explicit FrameMemoryBudget(std::size_t limit) : limit_(limit) {}
  // Takes size bytes of the budget; false (nothing taken) when they would
  // pass the limit.
  bool Take(std::size_t size);
  void Give(std::size_t size) { used_ -= size; }
  std::size_t Limit() const { return limit_; }

 private:
  std::size_t limit_;
  std::size_t used_ = 0;
};

}  // namespace win::bridge
