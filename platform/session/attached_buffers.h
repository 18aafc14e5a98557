// A buffer that travels with a message: the sender names its address (the
// message's lParam) and its length, so that the session bridge can carry a
// copy of it to a window of another process, and bring the receiver's
// bytes back for the messages whose buffer is filled by the receiver (see
// platform/session/message_data.h). Within one process the receiver gets the
// sender's own pointer, as with any SendMessage. The buffers attached are
// the process's, one stack for its one thread.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/kernel/types.h"

namespace win {

struct MessageBuffer {
  void* data = nullptr;
  std::size_t size = 0;
};

// The buffer attached to the messages being sent whose address is lParam
// (the innermost send's first); nullopt when none is.
std::optional<MessageBuffer> AttachedBuffer(LPARAM lParam);

// Attaches a buffer to the process's sends for the lifetime of the object.
class ScopedMessageBuffer {
 public:
  explicit ScopedMessageBuffer(MessageBuffer buffer);
  ~ScopedMessageBuffer();
  ScopedMessageBuffer(const ScopedMessageBuffer&) = delete;
  ScopedMessageBuffer& operator=(const ScopedMessageBuffer&) = delete;
};

}  // namespace win
