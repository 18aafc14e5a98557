// The sender's side of a message that crossed to another process: what
// its reply says.
#pragma once

#include "platform/kernel/types.h"
#include "platform/session/frame_codec.h"

namespace win::bridge {

// How a message sent or posted to another process ended.
struct MessageOutcome {
  ReplyStatus status = ReplyStatus::Refused;
  LRESULT result = 0;  // the procedure's result; for a post, whether it was queued
};

// Reads the reply to the message (hwnd and message as sent, lParam the
// sender's); a returned buffer is copied back into the sender's buffer
// there. A reply that does not read whole, or whose bytes do not fit the
// buffer, counts as Refused.
MessageOutcome ReadMessageReply(const Frame& reply, UINT message, WPARAM wParam, LPARAM lParam, bool post);

}  // namespace win::bridge
