// A peer window's procedure on the host: the message goes to the peer, with
// a copy of its data, and the host waits for the answer, serving every peer
// meanwhile.
#include "platform/bridge/session_host.h"
#include "platform/session/message_data.h"
#include "platform/session/message_reply.h"
#include "platform/session/messages.h"
#include "platform/session/wire_message.h"
#include "platform/user/message_loop.h"


namespace win::bridge {

LRESULT SessionHost::Forward(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The title lives in the host's record, kept current by the peer.
  if (message == WM_GETTEXT || message == WM_GETTEXTLENGTH) return DefWindowProc(hwnd, message, wParam, lParam);
  // The host destroys the window: its handle is free again after this.
  if (message == WM_NCDESTROY) {
    peers_.ForgetWindow(hwnd);
    return 0;
  }
  const std::shared_ptr<HostPeer> peer = peers_.OwnerOf(hwnd);
  if (peer == nullptr) return 0;
  const auto data = CopyMessageData(message, wParam, lParam);
  if (!data || !peer->connection.Open()) return 0;
  const auto reply =
      Exchange(*this, replies_, peer->id, peer->connection,
               {FrameType::Deliver, 0, EncodeMessage({hwnd, message, wParam, lParam, *data})}, settings_.replyBound);
  if (!reply) {
    if (peer->connection.Open()) {
      Log("peer process " + std::to_string(peer->credentials.pid) + " did not answer");
      unanswered_ = hwnd;
    }
    return 0;
  }
  const MessageOutcome outcome = ReadMessageReply(*reply, message, wParam, lParam, false);
  return outcome.status == ReplyStatus::Done ? outcome.result : 0;
}

}  // namespace win::bridge
