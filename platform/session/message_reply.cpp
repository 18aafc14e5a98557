/*
 * Decodes the reply to a crossed message, filling the sender's buffer where one is due.
 */
#include "platform/session/message_reply.h"

#include "platform/session/message_data.h"

namespace win::bridge {

MessageOutcome ReadMessageReply(const Frame& reply, UINT message, WPARAM wParam, LPARAM lParam, bool post) {
  PayloadReader in(reply.payload);
  MessageOutcome outcome;
  outcome.status = static_cast<ReplyStatus>(in.U8());
  if (!in.Ok()) return MessageOutcome{};
  // A refusal says nothing more that counts.
  if (outcome.status != ReplyStatus::Done) return outcome;
  outcome.result = in.WordField<LRESULT>();
  // A post never gets bytes back, even for a ReturnedBuffer message.
  const bool returned = !post && ReturnsData(message, wParam);
  const std::vector<std::uint8_t> bytes = returned ? in.Bytes(kMaxMessageBuffer + 1) : std::vector<std::uint8_t>();
  // Finished is tested first, so a malformed reply leaves the sender's buffer untouched.
  if (!in.Finished() || (returned && !CopyBackMessageData(message, wParam, lParam, bytes))) return MessageOutcome{};
  return outcome;
}

}  // namespace win::bridge
