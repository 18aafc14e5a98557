// The replies a process is waiting for. Sends nest (a send waits, a
// message arrives and is handled, and its handler sends again), so a reply
// may arrive while an inner send waits for another; the book keeps it
// until the send that asked for it looks.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "platform/session/frame_codec.h"

namespace win::bridge {

class ReplyBook {
 public:
  using Key = std::pair<int, std::uint32_t>;  // connection id, sequence

  void Await(Key key) { awaited_[key]; }
  // Keeps a reply that someone waits for; false (dropped) otherwise.
  bool Deliver(Key key, Frame reply);
  // The reply when it has arrived; the key is forgotten then.
  std::optional<Frame> Take(Key key);
  void Forget(Key key) { awaited_.erase(key); }

 private:
  std::map<Key, std::optional<Frame>> awaited_;
};

}  // namespace win::bridge
