/*
 * Runs a message from another process through the given procedure and packs the reply: the result
 * as 64 bits, then the returned bytes if the message has them.
 */
#include "platform/bridge/received_message.h"

#include "platform/bridge/frame_codec.h"
#include "platform/bridge/message_data.h"
#include "platform/bridge/attached_buffers.h"

namespace win::bridge {

std::optional<std::vector<std::uint8_t>> RunReceivedMessage(const WireMessage& m, const MessageProcedure& call) {
  ReceivedMessageData received;
  if (!received.Accept(m.message, m.wParam, m.lParam, m.data)) return std::nullopt;
  const auto buffer = received.Buffer();
  // Declared after received, so it is destroyed before it.
  std::optional<ScopedMessageBuffer> attached;
  if (buffer) attached.emplace(*buffer);
  const LRESULT result = call(m.hwnd, m.message, m.wParam, received.LParam());
  PayloadWriter out;
  out.I64(result);
  if (ReturnsData(m.message, m.wParam)) out.Bytes(received.ReturnedBytes());
  return out.Take();
}

}  // namespace win::bridge
