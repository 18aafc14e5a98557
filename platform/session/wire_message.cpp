/*
 * Flattens a window message into a frame payload and reads it back; both functions go through the
 * fields in the same order, so a change to one needs the same change in the other.
 */
#include "platform/session/wire_message.h"

#include "platform/session/frame_codec.h"
#include "platform/session/message_data.h"

namespace win::bridge {

std::vector<std::uint8_t> EncodeMessage(const WireMessage& message) {
  // With data attached, lParam would be an address of the sending process, which means nothing to
  // the receiver, so 0 travels in its place.
  return PayloadWriter()
      .U32(message.hwnd)
      .U32(message.message)
      .I64(static_cast<std::int64_t>(message.wParam))
      .I64(message.data.empty() ? message.lParam : 0)
      .Bytes(message.data)
      .Take();
}

std::optional<WireMessage> DecodeMessage(const std::vector<std::uint8_t>& payload) {
  PayloadReader in(payload);
  WireMessage message;
  message.hwnd = in.Handle();
  message.message = in.U32();
  message.wParam = in.WordField<WPARAM>();
  message.lParam = in.WordField<LPARAM>();
  // The largest data is a buffer and its mark.
  message.data = in.Bytes(kMaxMessageBuffer + 1);
  if (!in.Finished()) return std::nullopt;
  return message;
}

}  // namespace win::bridge
