/*
 * Unpacks an arriving message into a local object, runs the caller's procedure on it, and encodes
 * the reply from that same object. The depth count and the log flag outlive a call, so a handler
 * that leads back into Run on the same runner meets them.
 */
#include "platform/session/received_message.h"

#include "platform/session/attached_buffers.h"
#include "platform/session/frame_codec.h"
#include "platform/session/message_data.h"

namespace win::bridge {
namespace {

std::vector<std::uint8_t> Answer(LRESULT result, const WireMessage& m, const ReceivedMessageData& received) {
  PayloadWriter out;
  out.I64(result);
  if (ReturnsData(m.message, m.wParam)) out.Bytes(received.ReturnedBytes());
  return out.Take();
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReceivedMessageRunner::Run(const WireMessage& m,
                                                                    const MessageProcedure& call) {
  ReceivedMessageData received;
  if (!received.Accept(m.message, m.wParam, m.lParam, m.data)) return std::nullopt;
  // Accept has already run, so a message that does not fit is refused even at the bound. With 32
  // running, the 33rd stops here.
  if (depth_ >= kMaxNestedMessages) {
    // Said once until the nesting unwinds: a flood would say it thousands
    // of times.
    if (!told_) {
      log_("message " + std::to_string(m.message) + " for window " + std::to_string(m.hwnd) +
           " would nest deeper than " + std::to_string(kMaxNestedMessages) +
           " messages: answered 0, as are the others beyond the bound until the nesting unwinds");
    }
    told_ = true;
    return Answer(0, m, received);
  }
  const auto buffer = received.Buffer();
  // Lives until Run returns, so the buffer stays attached through the call.
  std::optional<ScopedMessageBuffer> attached;
  if (buffer) attached.emplace(*buffer);
  ++depth_;
  const LRESULT result = call(m.hwnd, m.message, m.wParam, received.LParam());
  if (--depth_ == 0) told_ = false;
  return Answer(result, m, received);
}

}  // namespace win::bridge
