/*
 * Files replies under keys registered by Await; an empty slot means the reply is still
 * outstanding.
 */
#include "platform/session/reply_book.h"

namespace win::bridge {

bool ReplyBook::Deliver(Key key, Frame reply) {
  auto it = awaited_.find(key);
  // A second reply for a key is dropped, keeping the first.
  if (it == awaited_.end() || it->second) return false;
  it->second = std::move(reply);
  return true;
}

std::optional<Frame> ReplyBook::Take(Key key) {
  auto it = awaited_.find(key);
  if (it == awaited_.end() || !it->second) return std::nullopt;
  std::optional<Frame> reply = std::move(it->second);
  awaited_.erase(it);
  return reply;
}

}  // namespace win::bridge
