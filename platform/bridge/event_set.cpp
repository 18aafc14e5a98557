#include "platform/bridge/event_set.h"

#if defined(__linux__)
#include <sys/epoll.h>
#endif

#include <cerrno>
#include <cstring>

namespace win::bridge {

#if defined(__linux__)
EventSet EventSet::Make(std::string& error) {
  EventSet set;
  set.epoll_.Reset(::epoll_create1(EPOLL_CLOEXEC));
  if (!set.Valid()) error = std::string("epoll: ") + std::strerror(errno);
  return set;
}

bool EventSet::Watch(int fd, std::uint64_t key) {
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.u64 = key;
  return ::epoll_ctl(epoll_.Get(), EPOLL_CTL_ADD, fd, &event) == 0;
}

std::vector<std::uint64_t> EventSet::Ready(std::chrono::milliseconds timeout) {
  epoll_event events[16];
  int n = 0;
  do {
    n = ::epoll_wait(epoll_.Get(), events, 16, static_cast<int>(timeout.count()));
  } while (n < 0 && errno == EINTR);
  std::vector<std::uint64_t> keys;
  // Any other failure (a set that is not one) leaves nothing ready.
  for (int i = 0; i < n; ++i) keys.push_back(events[i].data.u64);
  return keys;
}
#else
// Without epoll (a web page, which has no sockets to watch) no set is made:
// the session's bridge is absent.
EventSet EventSet::Make(std::string& error) {
  error = "the page serves no other programs";
  return {};
}

bool EventSet::Watch(int /*fd*/, std::uint64_t /*key*/) { return false; }

std::vector<std::uint64_t> EventSet::Ready(std::chrono::milliseconds /*timeout*/) { return {}; }
#endif

}  // namespace win::bridge
