// The descriptors the host waits on (its listening socket, the stop
// signals, every peer), each known by a key: one epoll set.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/kernel/unique_fd.h"

namespace win::bridge {

class EventSet {
 public:
  // An invalid set, with the reason, when epoll refuses.
  static EventSet Make(std::string& error);

  bool Valid() const { return epoll_.Valid(); }
  int Descriptor() const { return epoll_.Get(); }
  // Watches fd for input under key; false with errno set when epoll refuses.
  bool Watch(int fd, std::uint64_t key);
  // The keys of the descriptors that have input, waiting at most timeout.
  std::vector<std::uint64_t> Ready(std::chrono::milliseconds timeout);

 private:
  UniqueFd epoll_;
};

}  // namespace win::bridge
