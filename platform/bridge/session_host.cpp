#include "platform/bridge/session_host.h"

#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/bridge/message_data.h"
#include "platform/bridge/runtime_folder.h"
#include "platform/bridge/session_directory.h"
#include "platform/bridge/shared_segments.h"
#include "platform/bridge/socket_address.h"
#include "platform/bridge/wire_message.h"
#include "platform/bridge/stop_signals.h"
#include "platform/script/input_script.h"
#include "platform/script/input_script_player.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "platform/user/window_internal.h"

namespace win::bridge {
namespace {

// What a peer may send in one frame (a script, a file name, a buffer).
constexpr std::size_t kMaxPeerPayload = kMaxMessageBuffer + 64 * 1024;
constexpr std::size_t kMaxPeers = 64;
constexpr std::size_t kMaxWindowsPerPeer = 256;
// A peer that leaves its replies unread this long is dropped: the editor
// answers a person's input meanwhile.
constexpr std::chrono::milliseconds kPeerWriteBound{50};
// Peers' posted messages wait in the queue before a person's input; beyond
// this many waiting messages a peer's post fails, as a full queue refuses.
constexpr std::size_t kMaxPostedMessages = 1000;
constexpr std::uint64_t kListenerKey = 0;
constexpr std::uint64_t kSignalKey = 1;

LRESULT PeerWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* host = dynamic_cast<SessionHost*>(CurrentSession().Link());
  return host != nullptr ? host->Forward(hwnd, message, wParam, lParam) : 0;
}

void Watch(int epoll, int fd, std::uint64_t key) {
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.u64 = key;
  epoll_ctl(epoll, EPOLL_CTL_ADD, fd, &event);
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

struct SessionHost::Peer {
  int id = 0;
  PeerCredentials credentials;
  std::unique_ptr<Connection> connection;
};

struct SessionHost::RemotePlay {
  std::shared_ptr<Peer> peer;
  std::uint32_t sequence = 0;
  std::FILE* sink = nullptr;
  std::unique_ptr<InputScriptPlayer> player;
  ~RemotePlay() {
    player.reset();
    if (sink != nullptr) std::fclose(sink);
  }
};

SessionHost::SessionHost(Session& session, HostSettings settings) : session_(session), settings_(std::move(settings)) {
  if (!settings_.credentials) settings_.credentials = SocketPeerCredentials;
}

std::unique_ptr<SessionHost> SessionHost::Start(Session& session, HostSettings settings, std::string& error) {
  if (!IsValidSessionName(settings.name)) {
    error = "bad session name \"" + settings.name + "\"";
    return nullptr;
  }
  const auto folder = SessionFolder(error);
  if (!folder) return nullptr;
  std::unique_ptr<SessionHost> host(new SessionHost(session, std::move(settings)));
  const std::string path = SessionSocketPath(*folder, host->settings_.name);
  const auto address = SocketAddress(path);
  if (!address) {
    error = path + ": name too long for a socket";
    return nullptr;
  }
  if (SocketAnswers(path)) {
    error = "a session named " + host->settings_.name + " is already running";
    return nullptr;
  }
  ::unlink(path.c_str());  // a socket left by a program that died
  // The session's shared data starts afresh, before any peer can map it.
  const std::string segments = SharedSegmentFolder(*folder, host->settings_.name);
  if (!ResetSharedSegmentFolder(segments, error)) return nullptr;
  host->segmentFolder_ = segments;
  // The stop signals are caught before the socket answers, so that a peer
  // that sees the session may already stop it cleanly.
  const int signals = StopSignalDescriptor();
  host->listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (host->listener_ < 0 ||
      ::bind(host->listener_, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
      ::listen(host->listener_, 16) != 0) {
    error = path + ": " + std::strerror(errno);
    return nullptr;
  }
  host->socketPath_ = path;
  host->epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
  Watch(host->epoll_, host->listener_, kListenerKey);
  if (signals >= 0) Watch(host->epoll_, signals, kSignalKey);
  return host;
}

SessionHost::~SessionHost() {
  plays_.clear();
  // The peers' windows go with their connections.
  while (!peers_.empty()) DropPeer(peers_.begin()->first);
  if (listener_ >= 0) ::close(listener_);
  if (epoll_ >= 0) ::close(epoll_);
  if (!socketPath_.empty()) ::unlink(socketPath_.c_str());
  if (!segmentFolder_.empty()) RemovePrivateFolder(segmentFolder_);
}

void SessionHost::Log(const std::string& line) const {
  if (settings_.log) settings_.log(line);
  else std::fprintf(stderr, "kavora: %s\n", line.c_str());
}

void SessionHost::Serve() {
  Pump(std::chrono::milliseconds(0));
  HandleFrames();
}

void SessionHost::Pump(std::chrono::milliseconds timeout) {
  epoll_event events[16];
  int n = 0;
  do {
    n = ::epoll_wait(epoll_, events, 16, static_cast<int>(timeout.count()));
  } while (n < 0 && errno == EINTR);
  for (int i = 0; i < n; ++i) {
    const std::uint64_t key = events[i].data.u64;
    if (key == kListenerKey) {
      Accept();
    } else if (key == kSignalKey) {
      if (TakeStopSignal()) PostQuitMessage(0);
    } else if (auto it = peers_.find(static_cast<int>(key)); it != peers_.end()) {
      it->second->connection->ReadAvailable();
    }
  }
}

void SessionHost::Accept() {
  for (;;) {
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    const auto credentials = settings_.credentials(fd);
    if (!credentials || credentials->uid != geteuid()) {
      Log(credentials ? "refused a peer of user " + std::to_string(credentials->uid) + " (process " +
                            std::to_string(credentials->pid) + ")"
                      : std::string("refused a peer whose user is unknown"));
      ::close(fd);
      continue;
    }
    if (peers_.size() >= kMaxPeers) {
      Log("refused a peer: too many peers");
      ::close(fd);
      continue;
    }
    auto peer = std::make_shared<Peer>();
    peer->id = nextPeerId_++;
    peer->credentials = *credentials;
    peer->connection = std::make_unique<Connection>(fd, kMaxPeerPayload, kPeerWriteBound);
    Watch(epoll_, fd, static_cast<std::uint64_t>(peer->id));
    peers_[peer->id] = std::move(peer);
  }
}

void SessionHost::HandleFrames() {
  bool more = true;
  while (more) {
    more = false;
    // A copy: handling a frame may accept or drop peers.
    std::vector<std::shared_ptr<Peer>> peers;
    for (const auto& entry : peers_) peers.push_back(entry.second);
    for (const auto& peer : peers) {
      if (auto frame = peer->connection->NextFrame()) {
        Handle(*peer, std::move(*frame));
        more = true;
      }
      if (!peer->connection->Open() && !peer->connection->NextFrame()) {
        if (!peer->connection->ClosedByPeer()) {
          Log("dropped peer (process " + std::to_string(peer->credentials.pid) + "): " + peer->connection->Error());
        }
        DropPeer(peer->id);
      }
    }
  }
}

void SessionHost::DropPeer(int id) {
  auto it = peers_.find(id);
  if (it == peers_.end()) return;
  for (auto w = peerWindows_.begin(); w != peerWindows_.end();) {
    if (w->second != id) {
      ++w;
      continue;
    }
    session_.Windows().Remove(w->first);
    session_.WindowHandles().Release(w->first);
    w = peerWindows_.erase(w);
  }
  peers_.erase(it);
}

void SessionHost::Reply(Peer& peer, std::uint32_t sequence, ReplyStatus status, std::vector<std::uint8_t> rest) {
  Frame reply;
  reply.type = FrameType::Reply;
  reply.sequence = sequence;
  reply.payload = PayloadWriter().U8(static_cast<std::uint8_t>(status)).Take();
  reply.payload.insert(reply.payload.end(), rest.begin(), rest.end());
  peer.connection->Write(reply);
}

void SessionHost::Handle(Peer& peer, Frame frame) {
  switch (frame.type) {
    case FrameType::Reply: replies_.Deliver({peer.id, frame.sequence}, std::move(frame)); return;
    case FrameType::Hello:
      Reply(peer, frame.sequence, ReplyStatus::Done, PayloadWriter().U32(static_cast<std::uint32_t>(getpid())).Take());
      return;
    case FrameType::FindWindow: FindWindowRequest(peer, frame); return;
    case FrameType::ListWindows: ListWindowsRequest(peer, frame); return;
    case FrameType::WindowInfo: WindowInfoRequest(peer, frame); return;
    case FrameType::AddWindow: AddWindowRequest(peer, frame); return;
    case FrameType::RemoveWindow:
    case FrameType::SetWindowText: OwnWindowRequest(peer, frame); return;
    case FrameType::Send:
    case FrameType::Post: MessageRequest(peer, frame); return;
    case FrameType::Screenshot: ScreenshotRequest(peer, frame); return;
    case FrameType::Play: PlayRequest(peer, frame); return;
    default: Reply(peer, frame.sequence, ReplyStatus::Refused); return;
  }
}

int SessionHost::ProcessOf(HWND hwnd) const {
  auto w = peerWindows_.find(hwnd);
  if (w == peerWindows_.end()) return static_cast<int>(getpid());
  auto p = peers_.find(w->second);
  return p == peers_.end() ? 0 : static_cast<int>(p->second->credentials.pid);
}

void SessionHost::FindWindowRequest(Peer& peer, const Frame& frame) {
  PayloadReader in(frame.payload);
  const auto className = in.OptionalString();
  const auto title = in.OptionalString();
  if (!in.Finished()) return Reply(peer, frame.sequence, ReplyStatus::Refused);
  const HWND found = win::FindWindow(className ? className->c_str() : nullptr, title ? title->c_str() : nullptr);
  Reply(peer, frame.sequence, ReplyStatus::Done, PayloadWriter().U32(found).Take());
}

void SessionHost::ListWindowsRequest(Peer& peer, const Frame& frame) {
  std::vector<HWND> order(session_.Windows().TopLevel().rbegin(), session_.Windows().TopLevel().rend());
  PayloadWriter out;
  out.U32(static_cast<std::uint32_t>(order.size()));
  for (const HWND hwnd : order) {
    const Window* w = session_.Windows().Find(hwnd);
    out.U32(hwnd).String(w->className).String(w->text).U32(static_cast<std::uint32_t>(ProcessOf(hwnd)));
  }
  Reply(peer, frame.sequence, ReplyStatus::Done, out.Take());
}

void SessionHost::WindowInfoRequest(Peer& peer, const Frame& frame) {
  PayloadReader in(frame.payload);
  const auto hwnd = in.Handle();
  if (!in.Finished()) return Reply(peer, frame.sequence, ReplyStatus::Refused);
  const Window* w = session_.Windows().Find(hwnd);
  if (w == nullptr) return Reply(peer, frame.sequence, ReplyStatus::NoSuchWindow);
  Reply(peer, frame.sequence, ReplyStatus::Done,
        PayloadWriter().String(w->className).String(w->text).U32(static_cast<std::uint32_t>(ProcessOf(hwnd))).Take());
}

void SessionHost::AddWindowRequest(Peer& peer, const Frame& frame) {
  PayloadReader in(frame.payload);
  const std::string className = in.String(256);
  const std::string title = in.String();
  std::size_t owned = 0;
  for (const auto& entry : peerWindows_) owned += entry.second == peer.id ? 1 : 0;
  if (!in.Finished() || className.empty() || owned >= kMaxWindowsPerPeer) {
    return Reply(peer, frame.sequence, ReplyStatus::Refused);
  }
  const HWND hwnd = session_.WindowHandles().Allocate();
  if (hwnd == 0) return Reply(peer, frame.sequence, ReplyStatus::Refused);
  auto record = std::make_unique<Window>();
  record->hwnd = hwnd;
  record->className = className;
  record->text = title;
  record->proc = PeerWindowProcedure;
  record->style = WS_POPUP;
  session_.Windows().Add(std::move(record));
  peerWindows_[hwnd] = peer.id;
  Reply(peer, frame.sequence, ReplyStatus::Done, PayloadWriter().U32(hwnd).Take());
}

void SessionHost::OwnWindowRequest(Peer& peer, const Frame& frame) {
  PayloadReader in(frame.payload);
  const auto hwnd = in.Handle();
  const std::string title = frame.type == FrameType::SetWindowText ? in.String() : std::string();
  auto owner = peerWindows_.find(hwnd);
  if (!in.Finished() || owner == peerWindows_.end() || owner->second != peer.id) {
    return Reply(peer, frame.sequence, ReplyStatus::NoSuchWindow);
  }
  if (frame.type == FrameType::SetWindowText) {
    session_.Windows().Find(hwnd)->text = title;
  } else {
    peerWindows_.erase(owner);
    session_.Windows().Remove(hwnd);
    session_.WindowHandles().Release(hwnd);
  }
  Reply(peer, frame.sequence, ReplyStatus::Done);
}

void SessionHost::MessageRequest(Peer& peer, const Frame& frame) {
  const auto decoded = DecodeMessage(frame.payload);
  if (!decoded) return Reply(peer, frame.sequence, ReplyStatus::Refused);
  const auto& [hwnd, message, wParam, lParam, data] = *decoded;
  if (session_.Windows().Find(hwnd) == nullptr) {
    return Reply(peer, frame.sequence, ReplyStatus::NoSuchWindow);
  }
  ReceivedMessageData received;
  const bool plain = CarriedData(message, wParam) == MessageData::Value;
  if (!received.Accept(message, wParam, lParam, data) || (frame.type == FrameType::Post && !plain)) {
    Log("refused message " + std::to_string(message) + " from process " + std::to_string(peer.credentials.pid));
    return Reply(peer, frame.sequence, ReplyStatus::Refused);
  }
  if (frame.type == FrameType::Post) {
    const BOOL posted = session_.Queue().PostedCount() < kMaxPostedMessages
                            ? PostMessage(hwnd, message, wParam, received.LParam())
                            : FALSE;
    return Reply(peer, frame.sequence, ReplyStatus::Done, PayloadWriter().I64(posted).Take());
  }
  // Keep the peer while its message runs: the handler may serve frames that
  // drop it.
  const std::shared_ptr<Peer> keep = peers_[peer.id];
  const auto buffer = received.Buffer();
  std::optional<ScopedMessageBuffer> attached;
  if (buffer) attached.emplace(*buffer);
  const HWND outer = std::exchange(unanswered_, 0);
  const LRESULT result = SendMessage(hwnd, message, wParam, received.LParam());
  if (std::exchange(unanswered_, outer) == hwnd) return Reply(*keep, frame.sequence, ReplyStatus::NotAnswered);
  PayloadWriter out;
  out.I64(result);
  if (ReturnsData(message, wParam)) out.Bytes(received.ReturnedBytes());
  Reply(*keep, frame.sequence, ReplyStatus::Done, out.Take());
}

void SessionHost::ScreenshotRequest(Peer& peer, const Frame& frame) {
  const std::string path = socketPath_ + ".screen.png";
  if (!session_.WriteScreenshot(path)) return Reply(peer, frame.sequence, ReplyStatus::Refused);
  const std::vector<std::uint8_t> png = ReadWholeFile(path);
  ::unlink(path.c_str());
  Reply(peer, frame.sequence, ReplyStatus::Done, PayloadWriter().Bytes(png).Take());
}

void SessionHost::PlayRequest(Peer& peer, const Frame& frame) {
  PayloadReader in(frame.payload);
  const std::string text = in.String(kMaxPeerPayload);
  const std::string fileName = in.String(256);
  if (!in.Finished()) return Reply(peer, frame.sequence, ReplyStatus::Refused);
  const auto& options = session_.Options();
  ScriptParseResult parsed = ParseInputScript(text, fileName, {options.screenWidth, options.screenHeight});
  if (!parsed.ok()) {
    return Reply(peer, frame.sequence, ReplyStatus::Done, PayloadWriter().U32(2).String(parsed.error).Take());
  }
  auto play = std::make_unique<RemotePlay>();
  play->peer = peers_[peer.id];
  play->sequence = frame.sequence;
  play->sink = std::fopen("/dev/null", "w");
  play->player = std::make_unique<InputScriptPlayer>(session_, std::move(parsed.script), play->sink);
  play->player->SetQuitOnFailure(false);
  plays_.push_back(std::move(play));
}

bool SessionHost::OnIdle() {
  while (!plays_.empty()) {
    RemotePlay& play = *plays_.front();
    if (play.peer->connection->Open()) {
      const bool produced = play.player->OnIdle();
      const std::string& failure = play.player->Failure();
      if (!play.player->Finished() && failure.empty()) return produced;
      Reply(*play.peer, play.sequence, ReplyStatus::Done,
            PayloadWriter().U32(failure.empty() ? 0 : InputScriptPlayer::kFailedCheckExitCode).String(failure).Take());
    }
    plays_.pop_front();
  }
  return false;
}

std::optional<DWORD> SessionHost::WakeTime() const {
  if (plays_.empty()) return std::nullopt;
  // A script that is not waiting wants the next idle moment, which may
  // come only after the loop looked at the time.
  return plays_.front()->player->WakeTime().value_or(session_.GetBackend().Now());
}

LRESULT SessionHost::Forward(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The title lives in the host's record, kept current by the peer.
  if (message == WM_GETTEXT || message == WM_GETTEXTLENGTH) return DefWindowProc(hwnd, message, wParam, lParam);
  auto owner = peerWindows_.find(hwnd);
  if (owner == peerWindows_.end()) return 0;
  // The host destroys the window: its handle is free again after this.
  if (message == WM_NCDESTROY) {
    peerWindows_.erase(owner);
    return 0;
  }
  auto found = peers_.find(owner->second);
  if (found == peers_.end()) return 0;
  const std::shared_ptr<Peer> peer = found->second;
  const auto data = CopyMessageData(message, wParam, lParam);
  if (!data || !peer->connection->Open()) return 0;
  Frame deliver;
  deliver.type = FrameType::Deliver;
  deliver.sequence = peer->connection->NextSequence();
  deliver.payload = EncodeMessage({hwnd, message, wParam, lParam, *data});
  const ReplyBook::Key key{peer->id, deliver.sequence};
  replies_.Await(key);
  if (!peer->connection->Write(deliver)) {
    replies_.Forget(key);
    return 0;
  }
  auto deadline = std::chrono::steady_clock::now() + settings_.replyBound;
  for (;;) {
    HandleFrames();
    if (auto reply = replies_.Take(key)) {
      PayloadReader in(reply->payload);
      const auto status = static_cast<ReplyStatus>(in.U8());
      const LRESULT result = static_cast<LRESULT>(in.I64());
      const bool returned = status == ReplyStatus::Done && ReturnsData(message, wParam);
      const std::vector<std::uint8_t> bytes = returned ? in.Bytes(kMaxMessageBuffer + 1) : std::vector<std::uint8_t>();
      if (!in.Finished() || status != ReplyStatus::Done) return 0;
      return !returned || CopyBackMessageData(message, wParam, lParam, bytes) ? result : 0;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!peer->connection->Open() || now >= deadline) {
      if (peer->connection->Open()) {
        Log("peer process " + std::to_string(peer->credentials.pid) + " did not answer");
        unanswered_ = hwnd;
      }
      replies_.Forget(key);
      return 0;
    }
    Pump(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now) + std::chrono::milliseconds(1));
  }
}

}  // namespace win::bridge
