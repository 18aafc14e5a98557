/*
 * Opens a session's listening socket and serves its connections from one event set. Serve() takes
 * in what is ready without waiting, handles the frames that are complete, then closes connections
 * that stayed silent too long. A connection's first frame marks it as introduced, and each
 * accepted frame goes to a handler chosen by its type. While a forwarded message waits for its
 * answer, WaitForInput() and HandleArrived() serve the other peers, so frame handling can be
 * entered again before an earlier frame is done.
 */
#include "platform/bridge/session_host.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/bridge/listening_socket.h"
#include "platform/bridge/stop_signals.h"
#include "platform/session/runtime_folder.h"
#include "platform/session/session_directory.h"
#include "platform/session/shared_segments.h"
#include "platform/user/message_loop.h"
#include "platform/user/session.h"

namespace win::bridge {
namespace {

// Counted apart from the waiting connections below, so as many as 64 + 64 = 128 can be held at
// once.
constexpr std::size_t kMaxPeers = 64;
// Connections that have not introduced themselves yet.
constexpr std::size_t kMaxWaitingConnections = 64;
// Peer ids serve as keys in the same event set and start at 16, so they cannot collide with these
// two.
constexpr std::uint64_t kListenerKey = 0;
constexpr std::uint64_t kSignalKey = 1;

}  // namespace

// The memory bound is read from settings_, as the parameter has been moved from by then; this
// needs settings_ to be declared before frameMemory_.
SessionHost::SessionHost(Session& session, HostSettings settings)
    : session_(session),
      settings_(std::move(settings)),
      frameMemory_(settings_.frameMemoryBound),
      peers_(session),
      messages_([this](const std::string& line) { Log(line); }),
      plays_(session) {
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
  // Asked before the reset below, which would otherwise hit the shared data of a session still
  // running under this name.
  if (SocketAnswers(path)) {
    error = "a session named " + host->settings_.name + " is already running";
    return nullptr;
  }
  // The session's shared data starts afresh, before any peer can map it.
  const std::string segments = SharedSegmentFolder(*folder, host->settings_.name);
  if (!ResetSharedSegmentFolder(segments, error)) return nullptr;
  // Recorded only after the reset succeeded, because the destructor removes the folder named here.
  // From now on a failed step also cleans it up, as host goes out of scope.
  host->segmentFolder_ = segments;
  host->events_ = EventSet::Make(error);
  if (!host->events_.Valid()) return nullptr;
  // The stop signals are caught before the socket answers, so that a peer
  // that sees the session may already stop it cleanly.
  const int signals = StopSignalDescriptor();
  // Without a signal descriptor (-1) the host starts all the same, and the signals are not
  // watched.
  if (signals >= 0 && !host->events_.Watch(signals, kSignalKey)) {
    error = std::string("epoll: ") + std::strerror(errno);
    return nullptr;
  }
  host->listener_ = ListenAt(path, error);
  if (!host->listener_.Valid()) return nullptr;
  // Set only once this host listens there: the destructor unlinks this path, and a failed
  // ListenAt() must not lead to the removal of a socket that is not ours.
  host->socketPath_ = path;
  if (!host->events_.Watch(host->listener_.Get(), kListenerKey)) {
    error = std::string("epoll: ") + std::strerror(errno);
    return nullptr;
  }
  return host;
}

SessionHost::~SessionHost() {
  // The peers (and their windows) go after this, with their table.
  if (!socketPath_.empty()) ::unlink(socketPath_.c_str());
  if (!segmentFolder_.empty()) RemovePrivateFolder(segmentFolder_);
}

void SessionHost::Log(const std::string& line) const {
  if (settings_.log) settings_.log(line);
  else std::fprintf(stderr, "kavora: %s\n", line.c_str());
}

void SessionHost::Serve() {
  WaitForInput(std::chrono::milliseconds(0));
  HandleFrames();
  // Comes after the frames, so a first frame that has just arrived still counts and keeps its
  // connection open.
  CloseSilentConnections();
}

void SessionHost::WaitForInput(std::chrono::milliseconds timeout) {
  // Peers are looked up by key for each event, since Accept() may drop a waiting peer whose event
  // comes later in the same batch; Find() then gives nullptr and the event is passed over.
  for (const std::uint64_t key : events_.Ready(timeout)) {
    if (key == kListenerKey) {
      Accept();
    } else if (key == kSignalKey) {
      if (TakeStopSignal()) PostQuitMessage(0);
    } else if (const auto peer = peers_.Find(static_cast<int>(key))) {
      peer->connection.ReadAvailable();
    }
  }
}

void SessionHost::Accept() {
  // Takes connections until accept4() reports that none is left. This needs a non-blocking
  // listener: SOCK_NONBLOCK below applies only to the new socket.
  for (;;) {
    UniqueFd fd(::accept4(listener_.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (!fd.Valid()) {
      // A connection that went before it was taken is no reason to stop.
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) Log(std::string("cannot take a peer: ") + std::strerror(errno));
      return;
    }
    const auto credentials = settings_.credentials(fd.Get());
    if (!credentials || credentials->uid != geteuid()) {
      Log(credentials ? "refused a peer of user " + std::to_string(credentials->uid) + " (process " +
                            std::to_string(credentials->pid) + ")"
                      : std::string("refused a peer whose user is unknown"));
      continue;
    }
    MakeRoomForAConnection();
    // Read before fd is moved into the peer, as Watch() needs the number afterwards.
    const int descriptor = fd.Get();
    const auto peer = peers_.Add(*credentials, std::move(fd), frameMemory_, session_.GetBackend().Now());
    if (!events_.Watch(descriptor, static_cast<std::uint64_t>(peer->id))) {
      Log(std::string("cannot watch a peer: ") + std::strerror(errno));
      peers_.Drop(peer->id);
    }
  }
}

void SessionHost::MakeRoomForAConnection() {
  const auto waiting = peers_.Waiting();
  // With 64 waiting, the oldest is closed and the Add() that follows brings the count back to 64.
  if (waiting.size() < kMaxWaitingConnections) return;
  Log("closed a connection of process " + std::to_string(waiting.front()->credentials.pid) +
      " that had not introduced itself: too many connections wait");
  peers_.Drop(waiting.front()->id);
}

void SessionHost::CloseSilentConnections() {
  const DWORD now = session_.GetBackend().Now();
  for (const auto& peer : peers_.Waiting()) {
    // Unsigned subtraction stays right when the clock wraps: connected at 0xFFFFFF00 and now 5
    // gives an age of 261 ms.
    if (now - peer->connectedAt < settings_.introductionBound) continue;
    Log("closed a connection of process " + std::to_string(peer->credentials.pid) +
        " that did not introduce itself within " + std::to_string(settings_.introductionBound) + " ms");
    peers_.Drop(peer->id);
  }
}

bool SessionHost::Join(HostPeer& peer, const Frame& frame) {
  if (peers_.JoinedCount() < kMaxPeers) {
    peer.introduced = true;
    return true;
  }
  const std::string reason = "the session has " + std::to_string(kMaxPeers) + " programs joined already";
  Log("refused a peer (process " + std::to_string(peer.credentials.pid) + "): " + reason);
  // Answers the frame that tried to join, under its own sequence number, and is written before the
  // connection closes.
  Reply(peer, frame.sequence, ReplyStatus::Refused, PayloadWriter().String(reason).Take());
  peer.connection.Close(reason);
  return false;
}

void SessionHost::HandleArrived(const ReplyBook::Key& /*awaited*/) { HandleFrames(); }

void SessionHost::HandleFrames() {
  // Each round handles at most one frame of each peer, so one with many queued frames does not
  // hold up the others. The loop ends after a round that handled none.
  bool more = true;
  while (more) {
    more = false;
    // A copy, which also keeps each peer while its frame runs.
    for (const auto& peer : peers_.All()) {
      if (auto frame = peer->connection.NextFrame()) {
        Handle(*peer, std::move(*frame));
        more = true;
      }
      if (!peer->connection.Open() && !peer->connection.NextFrame()) {
        if (!peer->connection.ClosedByPeer()) {
          Log("dropped peer (process " + std::to_string(peer->credentials.pid) + "): " + peer->connection.Error());
        }
        peers_.Drop(peer->id);
      }
    }
  }
}

void SessionHost::Reply(HostPeer& peer, std::uint32_t sequence, ReplyStatus status,
                        const std::vector<std::uint8_t>& rest) {
  peer.connection.Write({FrameType::Reply, sequence, ReplyPayload(status, rest)});
}

void SessionHost::Handle(HostPeer& peer, Frame frame) {
  // A first frame that is let in also goes on to its handler, whatever its type; a refused one has
  // been answered by Join().
  if (!peer.introduced && !Join(peer, frame)) return;
  switch (frame.type) {
    // The key pairs the peer's id with the sequence number, so equal numbers from two peers stay
    // apart.
    case FrameType::Reply: replies_.Deliver({peer.id, frame.sequence}, std::move(frame)); return;
    case FrameType::Hello: HelloRequest(peer, frame); return;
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

bool SessionHost::OnIdle() {
  return plays_.OnIdle([this](HostPeer& peer, std::uint32_t sequence, int code, const std::string& failure) {
    // A failed check is also answered with Done; the code in the payload, 0 for success, tells the
    // two apart.
    Reply(peer, sequence, ReplyStatus::Done,
          PayloadWriter().U32(static_cast<std::uint32_t>(code)).String(failure).Take());
  });
}

std::optional<DWORD> SessionHost::WakeTime() const {
  std::optional<DWORD> wake = plays_.WakeTime();
  // The first silent connection to close (the longest waiting).
  const auto waiting = peers_.Waiting();
  if (!waiting.empty()) {
    // At exactly this time CloseSilentConnections() closes the peer, as it spares only ages below
    // the bound.
    const DWORD close = waiting.front()->connectedAt + settings_.introductionBound;
    // The signed difference orders times across a wrap: close at 100 against a wake at 0xFFFFFFF0
    // gives 116, so the earlier wake stays.
    if (!wake || static_cast<LONG>(close - *wake) < 0) wake = close;
  }
  return wake;
}

}  // namespace win::bridge
