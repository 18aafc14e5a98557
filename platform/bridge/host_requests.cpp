// The host's answers to its peers' requests.
#include <unistd.h>

#include <utility>

#include "platform/bridge/screenshot_bytes.h"
#include "platform/bridge/session_host.h"
#include "platform/script/input_script.h"
#include "platform/session/message_data.h"
#include "platform/session/received_message.h"
#include "platform/session/wire_message.h"
#include "platform/user/message_loop.h"
#include "platform/user/session.h"
#include "platform/user/window.h"

namespace win::bridge {
namespace {

// Peers' posted messages wait in the queue before a person's input; beyond
// this many waiting messages a peer's post fails, as a full queue refuses.
constexpr std::size_t kMaxPostedMessages = 1000;

// The procedure given to windows that AddWindowRequest makes for peers. The window's code lives in
// another process, so the message goes out through the session's link; without a link the result
// is 0.
LRESULT PeerWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  SessionLink* link = CurrentSession().Link();
  return link != nullptr ? link->Forward(hwnd, message, wParam, lParam) : 0;
}

}  // namespace

void SessionHost::HelloRequest(HostPeer& peer, const Frame& frame) {
  Reply(peer, frame.sequence, ReplyStatus::Done, PayloadWriter().U32(static_cast<std::uint32_t>(getpid())).Take());
}

void SessionHost::FindWindowRequest(HostPeer& peer, const Frame& frame) {
  PayloadReader in(frame.payload);
  const auto className = in.OptionalString();
  const auto title = in.OptionalString();
  if (!in.Finished()) return Reply(peer, frame.sequence, ReplyStatus::Refused);
  // A field the peer left out becomes a null pointer, so it stays distinct from an empty string.
  // Done in the reply says only that the search ran; its outcome is the handle itself.
  const HWND found = win::FindWindow(className ? className->c_str() : nullptr, title ? title->c_str() : nullptr);
  Reply(peer, frame.sequence, ReplyStatus::Done, PayloadWriter().U32(found).Take());
}

void SessionHost::ListWindowsRequest(HostPeer& peer, const Frame& frame) {
  // A copy of the top-level list in reverse order. The count goes out first, then four fields for
  // each window, in the order JoinedClient::TopLevelWindows reads them.
  std::vector<HWND> order(session_.Windows().TopLevel().rbegin(), session_.Windows().TopLevel().rend());
  PayloadWriter out;
  out.U32(static_cast<std::uint32_t>(order.size()));
  for (const HWND hwnd : order) {
    const Window* w = session_.Windows().Find(hwnd);
    out.U32(hwnd).String(w->className).String(w->text).U32(static_cast<std::uint32_t>(peers_.ProcessOf(hwnd)));
  }
  Reply(peer, frame.sequence, ReplyStatus::Done, out.Take());
}

void SessionHost::WindowInfoRequest(HostPeer& peer, const Frame& frame) {
  PayloadReader in(frame.payload);
  const auto hwnd = in.Handle();
  if (!in.Finished()) return Reply(peer, frame.sequence, ReplyStatus::Refused);
  const Window* w = session_.Windows().Find(hwnd);
  if (w == nullptr) return Reply(peer, frame.sequence, ReplyStatus::NoSuchWindow);
  Reply(peer, frame.sequence, ReplyStatus::Done,
        PayloadWriter()
            .String(w->className)
            .String(w->text)
            .U32(static_cast<std::uint32_t>(peers_.ProcessOf(hwnd)))
            .Take());
}

void SessionHost::AddWindowRequest(HostPeer& peer, const Frame& frame) {
  PayloadReader in(frame.payload);
  const std::string className = in.String(256);
  const std::string title = in.String();
  // AddWindow is not reached with a malformed payload or an empty class name; those cases and its
  // own failure all end as handle 0, which is answered with Refused.
  const HWND hwnd = in.Finished() && !className.empty() ? peers_.AddWindow(peer, className, title, PeerWindowProc) : 0;
  if (hwnd == 0) return Reply(peer, frame.sequence, ReplyStatus::Refused);
  Reply(peer, frame.sequence, ReplyStatus::Done, PayloadWriter().U32(hwnd).Take());
}

// Serves two frame types, renaming and removing, because both need the same check that the peer
// owns the window. A window that is not the peer's gets the same answer as one that does not
// exist.
void SessionHost::OwnWindowRequest(HostPeer& peer, const Frame& frame) {
  PayloadReader in(frame.payload);
  const auto hwnd = in.Handle();
  const std::string title = frame.type == FrameType::SetWindowText ? in.String() : std::string();
  if (!in.Finished() || !peers_.Owns(peer, hwnd)) return Reply(peer, frame.sequence, ReplyStatus::NoSuchWindow);
  // The text is written straight into the window, with no message sent to its procedure. Find's
  // result is used untested, so this rests on Owns holding only for windows that exist.
  if (frame.type == FrameType::SetWindowText) session_.Windows().Find(hwnd)->text = title;
  else peers_.RemoveWindow(peer, hwnd);
  Reply(peer, frame.sequence, ReplyStatus::Done);
}

void SessionHost::MessageRequest(HostPeer& peer, const Frame& frame) {
  const auto decoded = DecodeMessage(frame.payload);
  if (!decoded) return Reply(peer, frame.sequence, ReplyStatus::Refused);
  const WireMessage& m = *decoded;
  if (session_.Windows().Find(m.hwnd) == nullptr) return Reply(peer, frame.sequence, ReplyStatus::NoSuchWindow);
  const auto refuse = [&] {
    Log("refused message " + std::to_string(m.message) + " from process " + std::to_string(peer.credentials.pid));
    Reply(peer, frame.sequence, ReplyStatus::Refused);
  };
  if (frame.type == FrameType::Post) {
    // A posted message runs after this request has been answered, when its data would be gone, so
    // only messages whose lParam is a plain value may be posted. An empty CarriedData result also
    // differs from Value and is refused.
    if (CarriedData(m.message, m.wParam) != MessageData::Value || !m.data.empty()) return refuse();
    // With 999 messages waiting the post goes ahead; with 1000 it is not tried and posted is
    // FALSE. Either way the reply is Done and carries the number, which JoinedClient::Post turns
    // into its own result.
    const BOOL posted = session_.Queue().PostedCount() < kMaxPostedMessages
                            ? PostMessage(m.hwnd, m.message, m.wParam, m.lParam)
                            : FALSE;
    return Reply(peer, frame.sequence, ReplyStatus::Done, PayloadWriter().I64(posted).Take());
  }
  // The handler may serve frames that drop the peer; HandleFrames keeps it
  // until its frame is answered.
  const HWND outer = std::exchange(unanswered_, 0);
  const auto done = messages_.Run(m, SendMessage);
  // Restores the outer mark and looks at the one this run left. If it names the target window, the
  // peer is told NotAnswered, even when Run returned a value, so this test must come before the
  // one on done.
  if (std::exchange(unanswered_, outer) == m.hwnd) return Reply(peer, frame.sequence, ReplyStatus::NotAnswered);
  if (!done) return refuse();
  Reply(peer, frame.sequence, ReplyStatus::Done, *done);
}

void SessionHost::ScreenshotRequest(HostPeer& peer, const Frame& frame) {
  // The path is built from this session's socket path, so hosts on different sockets use different
  // names.
  const auto png = ScreenshotBytes(session_, socketPath_ + ".screen.png");
  if (!png) return Reply(peer, frame.sequence, ReplyStatus::Refused);
  Reply(peer, frame.sequence, ReplyStatus::Done, PayloadWriter().Bytes(*png).Take());
}

void SessionHost::PlayRequest(HostPeer& peer, const Frame& frame) {
  PayloadReader in(frame.payload);
  const std::string text = in.String(kMaxPeerPayload);
  const std::string fileName = in.String(256);
  if (!in.Finished()) return Reply(peer, frame.sequence, ReplyStatus::Refused);
  const auto& options = session_.Options();
  ScriptParseResult parsed = ParseInputScript(text, fileName, {options.screenWidth, options.screenHeight});
  // A script that does not parse is still a Done reply, with the parser's message inside. For one
  // that does, nothing is answered here: plays_ receives the frame's sequence along with the
  // script.
  if (!parsed.ok()) {
    return Reply(peer, frame.sequence, ReplyStatus::Done, PayloadWriter().U32(2).String(parsed.error).Take());
  }
  // A peer dropped while an earlier frame of it ran asked for nothing.
  if (auto joined = peers_.Find(peer.id)) plays_.Start(std::move(joined), frame.sequence, std::move(parsed.script));
}

}  // namespace win::bridge
