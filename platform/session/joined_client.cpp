/*
 * The program's side of a connection to a running session. Join() connects and exchanges Hello;
 * after that the window calls each send one request frame and wait for the reply with the same
 * sequence number. Serve() reads what the host sends on its own, runs delivered messages on the
 * local windows and answers each. Replies are filed in replies_, where the waiting request finds
 * them. A request that gets no answer closes the connection, so later requests fail too.
 */
#include "platform/session/joined_client.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/session/message_data.h"
#include "platform/session/received_message.h"
#include "platform/session/runtime_folder.h"
#include "platform/session/socket_address.h"
#include "platform/session/wire_message.h"

namespace win::bridge {
namespace {

// What the host may send in one frame (a screenshot of the whole screen).
constexpr std::size_t kMaxHostPayload = 64 * 1024 * 1024;
// How much longer than its bound a send waits for the host's answer.
constexpr std::chrono::milliseconds kRelayAllowance{1000};

}  // namespace

// Keeps a reference to windows, which must outlive the client.
JoinedClient::JoinedClient(std::string name, UniqueFd fd, LocalWindows& windows, std::chrono::milliseconds replyBound)
    : name_(std::move(name)),
      windows_(windows),
      connection_(std::make_unique<Connection>(std::move(fd), kMaxHostPayload)),
      replyBound_(replyBound),
      messages_([](const std::string& line) { std::fprintf(stderr, "kavora session: %s\n", line.c_str()); }) {}

std::unique_ptr<JoinedClient> JoinedClient::Join(const std::string& name, LocalWindows& windows, std::string& error,
                                                 std::chrono::milliseconds replyBound) {
  // Checked before the name becomes part of a file path.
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
  // SOCK_CLOEXEC keeps programs started later by exec from inheriting the connection.
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!fd.Valid()) {
    error = std::string("socket: ") + std::strerror(errno);
    return nullptr;
  }
  if (::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
    error = "no running editor session named " + name;
    return nullptr;
  }
  std::unique_ptr<JoinedClient> client(new JoinedClient(name, std::move(fd), windows, replyBound));
  // Uses Request() and not DoneRequest(), which would drop the reason that comes with a refusal.
  const auto hello =
      client->Request(FrameType::Hello, PayloadWriter().U32(static_cast<std::uint32_t>(getpid())).Take());
  // PayloadReader keeps a reference, so the empty payload needs a named object that outlives it.
  const std::vector<std::uint8_t> nothing;
  PayloadReader in(hello ? hello->payload : nothing);
  const auto status = static_cast<ReplyStatus>(in.U8());
  // Without a reply U8() returns 0, the very value of Done, so the status counts only if Ok()
  // holds as well.
  if (!in.Ok() || status != ReplyStatus::Done) {
    // The host closes at once on a peer of another user, and says why when
    // it refuses one of this user.
    const std::string reason = in.Ok() ? in.String() : std::string();
    error = "session " + name + " refused the connection" + (reason.empty() ? "" : ": " + reason);
    return nullptr;
  }
  return client;
}

// Frames that arrived before the connection closed are handled first, and only then are the
// windows told of the end. endTold_ makes sure they are told once, however often Serve() is called
// afterwards.
void JoinedClient::Serve() {
  connection_->ReadAvailable();
  HandleFrames();
  if (!connection_->Open() && !endTold_) {
    endTold_ = true;
    windows_.SessionEnded();
  }
}

// With awaited set, stops right after that reply and leaves later frames in the reader for the
// next call. Without it, all whole frames are worked off. Frames of other types than Reply and
// Deliver are dropped.
void JoinedClient::HandleFrames(std::optional<std::uint32_t> awaited) {
  while (auto frame = connection_->NextFrame()) {
    if (frame->type == FrameType::Reply) {
      const std::uint32_t sequence = frame->sequence;
      // The 0 in the key matches the 0 that Request() passes to Exchange(); the two must stay the
      // same for a reply to be found.
      replies_.Deliver({0, sequence}, std::move(*frame));
      // What came after the reply waits for the caller to act on it (a
      // window the reply created exists before messages for it run).
      if (sequence == awaited) return;
    } else if (frame->type == FrameType::Deliver) {
      Deliver(*frame);
    }
  }
}

// Answers in every case, with the sequence of the delivered frame, so the host is not left
// waiting. A payload that cannot be decoded, a window that is not ours and a run without a result
// are all answered with Refused.
void JoinedClient::Deliver(const Frame& frame) {
  const auto m = DecodeMessage(frame.payload);
  std::optional<std::vector<std::uint8_t>> done;
  if (m && windows_.Owns(m->hwnd)) {
    done = messages_.Run(*m, [this](HWND h, UINT u, WPARAM w, LPARAM l) { return windows_.Call(h, u, w, l); });
  }
  connection_->Write({FrameType::Reply, frame.sequence,
                      done ? ReplyPayload(ReplyStatus::Done, *done) : ReplyPayload(ReplyStatus::Refused)});
}

// A timeout and a closed connection both return silently; Open() tells the difference.
void JoinedClient::WaitForInput(std::chrono::milliseconds timeout) {
  if (connection_->WaitReadable(timeout)) connection_->ReadAvailable();
}

std::optional<Frame> JoinedClient::Request(FrameType type, std::vector<std::uint8_t> payload, bool unbounded) {
  // A send may wait in the host for another program, up to the host's own
  // bound: its verdict is worth a little longer.
  const auto bound = type == FrameType::Send ? replyBound_ + kRelayAllowance : replyBound_;
  auto reply = Exchange(*this, replies_, 0, *connection_, {type, 0, std::move(payload)},
                        unbounded ? std::nullopt : std::optional(bound));
  // Done only while the connection is still open, that is, when the wait itself ran out.
  if (!reply && connection_->Open()) connection_->Close("the editor did not answer");
  return reply;
}

// For requests where only success matters: no reply, an empty payload and any status but Done all
// become nullopt.
std::optional<Frame> JoinedClient::DoneRequest(FrameType type, std::vector<std::uint8_t> payload) {
  auto reply = Request(type, std::move(payload));
  if (!reply || reply->payload.empty() || reply->payload[0] != static_cast<std::uint8_t>(ReplyStatus::Done)) {
    return std::nullopt;
  }
  // The status byte is removed so that callers start reading at the first field of the answer.
  reply->payload.erase(reply->payload.begin());
  return reply;
}

HWND JoinedClient::FindWindow(const char* className, const char* title) {
  auto reply =
      DoneRequest(FrameType::FindWindow, PayloadWriter().OptionalString(className).OptionalString(title).Take());
  if (!reply) return 0;
  PayloadReader in(reply->payload);
  const auto hwnd = in.Handle();
  // Finished() also rejects surplus bytes, so an answer of an unexpected shape counts as no
  // window.
  return in.Finished() ? hwnd : 0;
}

std::vector<SessionWindowInfo> JoinedClient::TopLevelWindows() {
  auto reply = DoneRequest(FrameType::ListWindows, {});
  if (!reply) return {};
  PayloadReader in(reply->payload);
  const std::uint32_t count = in.U32();
  std::vector<SessionWindowInfo> out;
  // Testing Ok() ends the loop at the first failed read, so a count far larger than the data does
  // not keep it running. The half-read entry is added, but the check at the end then discards the
  // whole list.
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

// The results differ in meaning: nullopt says the host gave no answer, while a default outcome
// says the message was never sent because its data could not be carried.
std::optional<MessageOutcome> JoinedClient::Message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool post) {
  // A post may carry only plain values. One whose message and wParam call for any other kind of
  // data stops here without a request.
  const auto data = post && CarriedData(message, wParam) != MessageData::Value
                        ? std::nullopt
                        : CopyMessageData(message, wParam, lParam);
  if (!data) return MessageOutcome{};
  auto reply =
      Request(post ? FrameType::Post : FrameType::Send, EncodeMessage({hwnd, message, wParam, lParam, *data}));
  if (!reply) return std::nullopt;
  return ReadMessageReply(*reply, message, wParam, lParam, post);
}

// A 0 may be the window's own result or a failure; callers that must know the difference use
// Message().
LRESULT JoinedClient::Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto outcome = Message(hwnd, message, wParam, lParam, false);
  return outcome ? outcome->result : 0;
}

BOOL JoinedClient::Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto outcome = Message(hwnd, message, wParam, lParam, true);
  // Needs both an answer and a nonzero result, so an unanswered post counts as not queued.
  return outcome && outcome->result != 0 ? TRUE : FALSE;
}

// Both strings are required and go out with String(), never as absent. A return of 0 means that no
// window was registered.
HWND JoinedClient::AddWindow(const std::string& className, const std::string& title) {
  auto reply = DoneRequest(FrameType::AddWindow, PayloadWriter().String(className).String(title).Take());
  if (!reply) return 0;
  PayloadReader in(reply->payload);
  const auto hwnd = in.Handle();
  return in.Finished() ? hwnd : 0;
}

// Waits for the host's answer but ignores its verdict, so a failure is not reported to the caller.
void JoinedClient::RemoveWindow(HWND hwnd) { DoneRequest(FrameType::RemoveWindow, PayloadWriter().U32(hwnd).Take()); }

// Also a full round trip whose verdict is dropped, so each title change waits for the host.
void JoinedClient::WindowTextChanged(HWND hwnd, const std::string& title) {
  DoneRequest(FrameType::SetWindowText, PayloadWriter().U32(hwnd).String(title).Take());
}

}  // namespace win::bridge
