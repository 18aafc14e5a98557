/*
 * The joined program's side of a session: it connects to the host's socket, sends requests and
 * runs the messages the host delivers to this program's windows. Join hands out a client only
 * after the host has accepted its Hello. The calls go through Request, which writes a frame and
 * then handles incoming frames until the reply with its sequence is in replies_. Outside a
 * request, Serve does the reading. Delivered messages may run during a request's wait, so window
 * procedures can be entered from inside any call here that talks to the host.
 */
#include "platform/bridge/joined_client.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/bridge/message_data.h"
#include "platform/bridge/runtime_folder.h"
#include "platform/bridge/socket_address.h"
#include "platform/bridge/wire_message.h"
#include "platform/user/dispatch.h"
#include "platform/user/message_loop.h"
#include "platform/user/window_internal.h"

namespace win::bridge {
namespace {

// What the host may send in one frame (a screenshot of the whole screen).
constexpr std::size_t kMaxHostPayload = 64 * 1024 * 1024;
// How much longer than its bound a send waits for the host's answer.
constexpr std::chrono::milliseconds kRelayAllowance{1000};

}  // namespace

JoinedClient::JoinedClient(std::string name, int fd, std::chrono::milliseconds replyBound)
    : name_(std::move(name)),
      connection_(std::make_unique<Connection>(fd, kMaxHostPayload)),
      replyBound_(replyBound) {}

std::unique_ptr<JoinedClient> JoinedClient::Join(const std::string& name, std::string& error,
                                                 std::chrono::milliseconds replyBound) {
  // Checked before the name becomes part of a path.
  if (!IsValidSessionName(name)) {
    error = "bad session name \"" + name + "\"";
    return nullptr;
  }
  const auto folder = SessionFolder(error);
  if (!folder) return nullptr;
  const std::string path = SessionSocketPath(*folder, name);
  const auto address = SocketAddress(path);
  if (!address) {
    error = path + ": name too long for a socket";
    return nullptr;
  }
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Failure of either call gives the same message. No Connection holds fd yet, so this path has to
  // close it itself.
  if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
    error = "no running editor session named " + name;
    if (fd >= 0) ::close(fd);
    return nullptr;
  }
  std::unique_ptr<JoinedClient> client(new JoinedClient(name, fd, replyBound));
  // The host closes at once on a peer it refuses.
  if (!client->DoneRequest(FrameType::Hello, PayloadWriter().U32(static_cast<std::uint32_t>(getpid())).Take())) {
    error = "session " + name + " refused the connection";
    return nullptr;
  }
  return client;
}

// Frames just read are handled before the connection's state is looked at, so messages that
// arrived ahead of a close still get their turn. quitPosted_ keeps repeated calls from posting a
// second quit.
void JoinedClient::Serve() {
  connection_->ReadAvailable();
  HandleFrames();
  // Without its session a joined program has nothing left to do.
  if (!connection_->Open() && !quitPosted_) {
    quitPosted_ = true;
    PostQuitMessage(0);
  }
}

// Without awaited no sequence compares equal, so the loop runs until no whole frame is left.
// Replies to other requests are stored and the loop goes on; frames of other types are passed
// over.
void JoinedClient::HandleFrames(std::optional<std::uint32_t> awaited) {
  while (auto frame = connection_->NextFrame()) {
    if (frame->type == FrameType::Reply) {
      // Copied out first, because the next line moves the frame away.
      const std::uint32_t sequence = frame->sequence;
      replies_.Deliver({0, sequence}, std::move(*frame));
      // What came after the reply waits for the caller to act on it (a
      // window the reply created exists before messages for it run).
      if (sequence == awaited) return;
    } else if (frame->type == FrameType::Deliver) {
      Deliver(*frame);
    }
  }
}

// Runs a message from the host on a local window and writes one reply under the frame's own
// sequence, whatever happens. A refusal carries a zero result, so status and result are present in
// both forms.
void JoinedClient::Deliver(const Frame& frame) {
  const auto m = DecodeMessage(frame.payload);
  ReceivedMessageData received;
  Frame reply;
  reply.type = FrameType::Reply;
  reply.sequence = frame.sequence;
  if (!m || WindowOf(m->hwnd) == nullptr || !received.Accept(m->message, m->wParam, m->lParam, m->data)) {
    reply.payload = PayloadWriter().U8(static_cast<std::uint8_t>(ReplyStatus::Refused)).I64(0).Take();
  } else {
    const auto buffer = received.Buffer();
    // Declared outside the if so that the buffer stays attached while the procedure runs and until
    // the returned bytes have been read.
    std::optional<ScopedMessageBuffer> attached;
    if (buffer) attached.emplace(*buffer);
    // The lParam may point into received, so it holds only for this call; a procedure must not
    // keep it.
    const LRESULT result = CallWindowProcedure(m->hwnd, m->message, m->wParam, received.LParam());
    PayloadWriter out;
    out.U8(static_cast<std::uint8_t>(ReplyStatus::Done)).I64(result);
    if (ReturnsData(m->message, m->wParam)) out.Bytes(received.ReturnedBytes());
    reply.payload = out.Take();
  }
  connection_->Write(reply);
}

// Waits can nest. Say request 7 is waiting and a delivered message's procedure makes request 8: a
// reply to 7 that arrives meanwhile is stored under its own key, the inner wait goes on until 8 is
// answered, and the outer loop then takes 7 from the book.
std::optional<Frame> JoinedClient::Request(FrameType type, std::vector<std::uint8_t> payload, bool unbounded) {
  Frame request;
  request.type = type;
  request.sequence = connection_->NextSequence();
  request.payload = std::move(payload);
  const ReplyBook::Key key{0, request.sequence};
  // Entered before the write, so the key is known by the time a reply can be handled. Both failure
  // exits forget it again.
  replies_.Await(key);
  if (!connection_->Write(request)) {
    replies_.Forget(key);
    return std::nullopt;
  }
  // A send may wait in the host for another program, up to the host's own
  // bound: its verdict is worth a little longer.
  const auto bound = type == FrameType::Send ? replyBound_ + kRelayAllowance : replyBound_;
  auto deadline = std::chrono::steady_clock::now() + bound;
  for (;;) {
    HandleFrames(request.sequence);
    // Looked for before the deadline is tested: a reply that came in while a delivered message ran
    // long is still accepted, even if the time is up.
    if (auto reply = replies_.Take(key)) return reply;
    const auto now = std::chrono::steady_clock::now();
    if (!connection_->Open() || (!unbounded && now >= deadline)) {
      // One unanswered request ends the whole connection, not just this call; the next Serve then
      // finds it closed and posts the quit message.
      if (connection_->Open()) connection_->Close("the editor did not answer");
      replies_.Forget(key);
      return std::nullopt;
    }
    // The cast drops fractions, so 0.4 ms left would become a wait of 0 and the loop would spin
    // until the deadline; the added millisecond prevents that. An unbounded wait wakes each second
    // to look at the connection again.
    const auto wait = unbounded ? std::chrono::milliseconds(1000)
                                : std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now) +
                                      std::chrono::milliseconds(1);
    if (connection_->WaitReadable(wait)) connection_->ReadAvailable();
  }
}

// Takes off the leading status byte, so callers read the results from the start of the payload. No
// reply, an empty one and any status but Done all come back as an empty optional.
std::optional<Frame> JoinedClient::DoneRequest(FrameType type, std::vector<std::uint8_t> payload) {
  auto reply = Request(type, std::move(payload));
  if (!reply || reply->payload.empty() || reply->payload[0] != static_cast<std::uint8_t>(ReplyStatus::Done)) {
    return std::nullopt;
  }
  reply->payload.erase(reply->payload.begin());
  return reply;
}

// A null argument travels as an absent string and becomes null again in the host. The result is 0
// when nothing was found and also when the request failed.
HWND JoinedClient::FindWindow(const char* className, const char* title) {
  auto reply =
      DoneRequest(FrameType::FindWindow, PayloadWriter().OptionalString(className).OptionalString(title).Take());
  if (!reply) return 0;
  PayloadReader in(reply->payload);
  const auto hwnd = in.Handle();
  return in.Finished() ? hwnd : 0;
}

std::vector<SessionWindowInfo> JoinedClient::TopLevelWindows() {
  auto reply = DoneRequest(FrameType::ListWindows, {});
  if (!reply) return {};
  PayloadReader in(reply->payload);
  const std::uint32_t count = in.U32();
  std::vector<SessionWindowInfo> out;
  // The count comes from the other side, so the loop also stops once the reader fails. A list cut
  // short that way is dropped whole below.
  for (std::uint32_t i = 0; i < count && in.Ok(); ++i) {
    SessionWindowInfo info;
    info.hwnd = in.Handle();
    info.className = in.String();
    info.title = in.String();
    info.ownerProcess = static_cast<int>(in.U32());
    out.push_back(std::move(info));
  }
  return in.Finished() ? out : std::vector<SessionWindowInfo>();
}

std::optional<SessionWindowInfo> JoinedClient::WindowInfo(HWND hwnd) {
  auto reply = DoneRequest(FrameType::WindowInfo, PayloadWriter().U32(hwnd).Take());
  if (!reply) return std::nullopt;
  PayloadReader in(reply->payload);
  SessionWindowInfo info;
  info.hwnd = hwnd;
  info.className = in.String();
  info.title = in.String();
  info.ownerProcess = static_cast<int>(in.U32());
  if (!in.Finished()) return std::nullopt;
  return info;
}

// An empty optional means that no reply came. A default outcome means that the message could not
// be carried, or that the reply was malformed or did not fit; otherwise the status is the host's.
std::optional<MessageOutcome> JoinedClient::Message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool post) {
  // A message that needs data cannot be posted, as nobody waits to take the data back, so it ends
  // here without a request.
  const auto data = post && CarriedData(message, wParam) != MessageData::Value
                        ? std::nullopt
                        : CopyMessageData(message, wParam, lParam);
  if (!data) return MessageOutcome{};
  auto reply =
      Request(post ? FrameType::Post : FrameType::Send, EncodeMessage({hwnd, message, wParam, lParam, *data}));
  if (!reply) return std::nullopt;
  PayloadReader in(reply->payload);
  MessageOutcome outcome;
  outcome.status = static_cast<ReplyStatus>(in.U8());
  if (outcome.status == ReplyStatus::Done) outcome.result = static_cast<LRESULT>(in.I64());
  const bool returned = !post && outcome.status == ReplyStatus::Done && ReturnsData(message, wParam);
  const std::vector<std::uint8_t> bytes = returned ? in.Bytes(kMaxMessageBuffer + 1) : std::vector<std::uint8_t>();
  // The caller's buffer is written only after the whole reply has been read without error.
  if (!in.Finished() || (returned && !CopyBackMessageData(message, wParam, lParam, bytes))) return MessageOutcome{};
  return outcome;
}

// A 0 may be the window's answer or mean that there was none; Message tells the two apart.
LRESULT JoinedClient::Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto outcome = Message(hwnd, message, wParam, lParam, false);
  return outcome ? outcome->result : 0;
}

BOOL JoinedClient::Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto outcome = Message(hwnd, message, wParam, lParam, true);
  return outcome && outcome->result != 0 ? TRUE : FALSE;
}

HWND JoinedClient::AddWindow(const std::string& className, const std::string& title) {
  auto reply = DoneRequest(FrameType::AddWindow, PayloadWriter().String(className).String(title).Take());
  if (!reply) return 0;
  PayloadReader in(reply->payload);
  const auto hwnd = in.Handle();
  return in.Finished() ? hwnd : 0;
}

// Waits for the host's reply, so delivered messages may run here too, but drops the outcome.
void JoinedClient::RemoveWindow(HWND hwnd) { DoneRequest(FrameType::RemoveWindow, PayloadWriter().U32(hwnd).Take()); }

void JoinedClient::WindowTextChanged(HWND hwnd, const std::string& title) {
  DoneRequest(FrameType::SetWindowText, PayloadWriter().U32(hwnd).String(title).Take());
}

}  // namespace win::bridge
