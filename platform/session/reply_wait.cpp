#include "platform/session/reply_wait.h"

namespace win::bridge {
namespace {

// How long one wait lasts when the exchange has no bound: the connection's
// state is looked at again after it.
constexpr std::chrono::milliseconds kUnboundedSlice{1000};

}  // namespace

std::optional<Frame> Exchange(FrameService& service, ReplyBook& replies, int connectionId, Connection& connection,
                              Frame request, std::optional<std::chrono::milliseconds> bound) {
  request.sequence = connection.NextSequence();
  const ReplyBook::Key key{connectionId, request.sequence};
  replies.Await(key);
  if (!connection.Write(request)) {
    replies.Forget(key);
    return std::nullopt;
  }
  const auto deadline = std::chrono::steady_clock::now() + bound.value_or(std::chrono::milliseconds(0));
  for (;;) {
    service.HandleArrived(key);
    if (auto reply = replies.Take(key)) return reply;
    const auto now = std::chrono::steady_clock::now();
    if (!connection.Open() || (bound && now >= deadline)) {
      replies.Forget(key);
      return std::nullopt;
    }
    // One more millisecond: poll's timeout rounds down.
    service.WaitForInput(bound ? std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now) +
                                     std::chrono::milliseconds(1)
                               : kUnboundedSlice);
  }
}

}  // namespace win::bridge
