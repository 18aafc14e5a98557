// An in-process host session with the test peer program joined to it: the
// peer's window is found and reached through the host's own calls, nested
// sends complete, a peer that dies or goes silent mid-send costs at most the
// bound, and bad input from a peer is refused while the host goes on.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/assembly/assembled_session.h"
#include "platform/bridge/session_host.h"
#include "platform/process/child_process.h"
#include "platform/session/frame_codec.h"
#include "platform/session/message_data.h"
#include "platform/session/messages.h"
#include "platform/session/wire_message.h"
#include "platform/user/input_state.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"
#include "platform/user/window_styles.h"
#include "tests/common/bridge_fixture.h"
#include "tests/common/process_runner.h"
#include "tests/tools/send/raw_peer.h"

namespace bridge_test {
namespace {

using namespace std::chrono_literals;
// The tests' own message, registered as a plain value in both processes.
constexpr win::UINT kTestMessage = win::WM_USER + 150;
const bool kTestMessageCrosses = win::bridge::RegisterCrossingMessage(kTestMessage, win::bridge::MessageData::Value);

// These are globals because the window procedure is a plain function with no access to the
// fixture. They outlive a test, so users reset the value or compare it with an earlier reading.
win::LPARAM postedToHost = 0;
int keysAtHost = 0;

win::LRESULT HostProcedure(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  if (message == win::WM_KEYDOWN) ++keysAtHost;
  if (message == kTestMessage && wParam == 50) return lParam + 7;
  if (message == kTestMessage && wParam == 54) postedToHost = lParam;
  // A chain of sends between the host and the peer, one shorter each time.
  if (message == kTestMessage && wParam == 55) {
    return lParam > 0 ? win::SendMessage(win::FindWindow("BridgeTestPeer", nullptr), message, 55, lParam - 1) + 1 : 0;
  }
  return win::DefWindowProc(hwnd, message, wParam, lParam);
}

class HostPeerTest : public BridgeFixture {
 protected:
  void SetUp() override {
    BridgeFixture::SetUp();
    options_.realTimeClock = true;
    session_ = std::make_unique<win::AssembledSession>(options_);
    StartHost({});
    win::WNDCLASS cls;
    cls.lpfnWndProc = HostProcedure;
    cls.lpszClassName = "BridgeTestHost";
    win::RegisterClass(&cls);
    hostWindow_ = win::CreateWindowEx(0, "BridgeTestHost", "host", win::WS_POPUP, 0, 0, 0, 0, 0, 0, 0, nullptr);
  }

  // Presses a key for the host window and runs the loop until the window
  // has it; how long that took (a minute when it never came).
  std::chrono::steady_clock::duration KeyAnswerTime() {
    // Injected keys go to the window with the focus, so without this the count might not move.
    win::SetFocus(hostWindow_);
    const int before = keysAtHost;
    const auto start = std::chrono::steady_clock::now();
    session_->InjectKey('A', true);
    session_->InjectKey('A', false);
    win::MSG msg;
    // Polls without sleeping, so that the time measured is the host's own. Whatever else is queued
    // is dispatched on the way, which means a flood of posted messages counts towards the result.
    while (keysAtHost == before) {
      // Gives up with a value far above the limits tested, so that a lost key fails the test and
      // does not hang it.
      if (std::chrono::steady_clock::now() - start > 60s) return 60s;
      if (win::PeekMessage(&msg, 0, 0, 0, win::PM_REMOVE)) win::DispatchMessage(&msg);
    }
    return std::chrono::steady_clock::now() - start;
  }
  void TearDown() override {
    // The peer goes before the session it is joined to. The session is dropped here and not left
    // to the destructor because the host's log callback writes to log_, a member declared later
    // and so destroyed earlier.
    peer_.reset();
    session_.reset();
    BridgeFixture::TearDown();
  }

  void StartHost(win::bridge::HostSettings settings) {
    // The name and the log are set here whatever the caller passed; other settings, such as
    // replyBound and credentials, are kept.
    settings.name = name_;
    settings.log = [this](const std::string& line) { log_ += line + "\n"; };
    std::string error;
    // The old host is let go before the new one starts, since both use the same session name.
    session_->ReplaceLink(nullptr);
    auto host = win::bridge::SessionHost::Start(*session_, std::move(settings), error);
    ASSERT_NE(host, nullptr) << error;
    session_->ReplaceLink(std::move(host));
  }

  // Starts the peer and serves the host until its window is there.
  win::HWND StartPeer() {
    peer_ = std::make_unique<Process>(std::vector<std::string>{TEST_PEER_PATH, name_}, work_);
    win::HWND found = 0;
    // Also stops when the peer has ended, which saves waiting out the bound. The result is then 0,
    // and callers print the peer's errors.
    Until([&] { return (found = win::FindWindow("BridgeTestPeer", nullptr)) != 0 || peer_->Ended(); },
          [&] { session_->PumpUntilIdle(); });
    return found;
  }

  // The host again, on a session whose clock moves only when the test
  // moves it.
  void RestartOnTheVirtualClock(win::bridge::HostSettings settings) {
    peer_.reset();
    session_.reset();
    options_.realTimeClock = false;
    session_ = std::make_unique<win::AssembledSession>(options_);
    StartHost(std::move(settings));
  }

  // The host's loop, as a raw peer's step.
  RawPeer::Step Pump() {
    return [this] { session_->PumpUntilIdle(); };
  }

  // A raw peer that has said hello and been answered Done.
  std::unique_ptr<RawPeer> JoinRaw() {
    auto raw = std::make_unique<RawPeer>(SocketPath());
    if (!raw->Write(FrameBytes(win::bridge::FrameType::Hello, {}), Pump())) return nullptr;
    const auto reply = raw->Read(Pump());
    if (!reply || reply->payload.empty() || reply->payload[0] != 0) return nullptr;
    return raw;
  }

  win::SessionOptions options_;
  std::unique_ptr<win::AssembledSession> session_;
  std::unique_ptr<Process> peer_;
  win::HWND hostWindow_ = 0;
  std::string log_;
};

TEST_F(HostPeerTest, PeerWindowIsFoundAndItsProcedureAnswers) {
  const win::HWND peer = StartPeer();
  ASSERT_NE(peer, 0) << peer_->Errors();
  EXPECT_EQ(win::GetClassName(peer), "BridgeTestPeer");
  EXPECT_EQ(win::GetWindowText(peer), "test peer");
  EXPECT_NE(peer, hostWindow_);
  bool listed = false;
  // The callback has no captures, as it must convert to a plain function pointer, so the flag
  // travels as an address in the LPARAM.
  win::EnumWindows(
      [](win::HWND hwnd, win::LPARAM found) {
        if (win::GetClassName(hwnd) == "BridgeTestPeer") *reinterpret_cast<bool*>(found) = true;
        return win::TRUE;
      },
      reinterpret_cast<win::LPARAM>(&listed));
  EXPECT_TRUE(listed);
  // The peer answers 2 * lParam + 1: 20 gives 41. The negative value shows that the sign survives
  // the trip, -3 giving -5.
  EXPECT_EQ(win::SendMessage(peer, kTestMessage, 50, 20), 41);
  EXPECT_EQ(win::SendMessage(peer, kTestMessage, 50, -3), -5);
}

TEST_F(HostPeerTest, PeerSeesTheHostsWindowsThroughTheSession) {
  const win::HWND peer = StartPeer();
  ASSERT_NE(peer, 0) << peer_->Errors();
  postedToHost = 0;
  EXPECT_EQ(win::SendMessage(peer, kTestMessage, 53, 77), 63);
  EXPECT_EQ(win::GetWindowText(hostWindow_), "renamed by peer");
  // A sent message would have been handled before SendMessage returned. A posted one waits in the
  // host's queue until the session is pumped.
  EXPECT_EQ(postedToHost, 0) << "posted, not sent";
  session_->PumpUntilIdle();
  EXPECT_EQ(postedToHost, 77);
}

TEST_F(HostPeerTest, TextSentToAPeerWindowArrivesAsACopyAndRetitlesIt) {
  const win::HWND peer = StartPeer();
  ASSERT_NE(peer, 0) << peer_->Errors();
  // The title is not ASCII, so its bytes must come through unchanged, both when read back and when
  // matched by FindWindow.
  EXPECT_TRUE(win::SetWindowText(peer, "新しい題名"));
  EXPECT_EQ(win::GetWindowText(peer), "新しい題名");
  EXPECT_EQ(win::FindWindow("BridgeTestPeer", "新しい題名"), peer);
}

TEST_F(HostPeerTest, ProgramsTheHostStartsAreToldTheSession) {
  // A value already in the environment must give way to the host's own name. It is removed again
  // after the start because the environment belongs to the whole test process.
  setenv("KAVORA_SESSION", "inherited", 1);
  int error = 0;
  auto child = win::ChildProcess::Start("/usr/bin/env", {"env"}, true, error);
  unsetenv("KAVORA_SESSION");
  ASSERT_NE(child, nullptr) << error;
  std::string output;
  ASSERT_TRUE(Until([&] {
    output += child->TakeOutput();
    return child->Finished();
  }));
  // Output can arrive between the last TakeOutput and the moment Finished turns true, so the rest
  // is collected here.
  output += child->TakeOutput();
  EXPECT_NE(output.find("\nKAVORA_SESSION=" + name_ + "\n"), std::string::npos) << output;
  EXPECT_EQ(output.find("KAVORA_SESSION=inherited"), std::string::npos) << output;
}

TEST_F(HostPeerTest, NestedSendsComplete) {
  const win::HWND peer = StartPeer();
  ASSERT_NE(peer, 0) << peer_->Errors();
  // host -> peer -> host (lParam + 7) -> peer (+ 1000) -> host
  EXPECT_EQ(win::SendMessage(peer, kTestMessage, 51, 5), 1012);
  EXPECT_EQ(win::SendMessage(peer, kTestMessage, 51, 100), 1107);
}

TEST_F(HostPeerTest, MessagesOutsideTheTableAreNotSentToThePeer) {
  const win::HWND peer = StartPeer();
  ASSERT_NE(peer, 0) << peer_->Errors();
  // The number next to kTestMessage gives 0. The send after it, 2 * 1 + 1 = 3, shows that the link
  // is still in use.
  EXPECT_EQ(win::SendMessage(peer, win::WM_USER + 131, 40, 20), 0);
  EXPECT_EQ(win::SendMessage(peer, kTestMessage, 50, 1), 3);
}

TEST_F(HostPeerTest, PeerKilledMidSendReturnsZeroAndItsWindowGoes) {
  const win::HWND peer = StartPeer();
  ASSERT_NE(peer, 0) << peer_->Errors();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(win::SendMessage(peer, kTestMessage, 52, 1), 0);
  // Half a second more than the host's default reply bound of 5000 ms.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5500ms);
  // The window goes once the host has handled the loss of the connection, which takes pumping.
  EXPECT_TRUE(Until([&] { return !win::IsWindow(peer); }, [&] { session_->PumpUntilIdle(); }));
  EXPECT_EQ(win::SendMessage(hostWindow_, kTestMessage, 50, 1), 8);
}

TEST_F(HostPeerTest, SilentPeerCostsTheBoundOnly) {
  struct Case {
    std::chrono::milliseconds bound;
    bool setDefault;  // the bound the host has without being told
  };
  for (const Case c : {Case{300ms, false}, Case{5000ms, true}}) {
    SCOPED_TRACE(c.bound.count());
    win::bridge::HostSettings settings;
    // In the second case the setting is left untouched, so the test also pins the default to 5000
    // ms.
    if (!c.setDefault) settings.replyBound = c.bound;
    StartHost(settings);
    const win::HWND peer = StartPeer();
    ASSERT_NE(peer, 0) << peer_->Errors();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(win::SendMessage(peer, kTestMessage, 52, 2), 0);
    const auto took = std::chrono::steady_clock::now() - start;
    // The lower limit shows that the host really waited for its bound and did not give up early.
    EXPECT_GE(took, c.bound);
    EXPECT_LT(took, c.bound + 1s);
    EXPECT_NE(log_.find("did not answer"), std::string::npos) << log_;
    peer_.reset();
  }
}

TEST_F(HostPeerTest, MalformedFramesAreRefusedAndTheHostGoesOn) {
  const win::HWND peer = StartPeer();
  ASSERT_NE(peer, 0) << peer_->Errors();
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  // Each entry is a twelve-byte header with one field spoilt. The length is in bytes 4 to 7, low
  // byte first, so FF FF FF 7F announces 2147483647 bytes.
  const std::vector<Case> cases = {
      {"unknown type", {0x63, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
      {"reserved word set", {9, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
      {"length over the limit", {9, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const int fd = ConnectRaw(SocketPath());
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, c.bytes.data(), c.bytes.size()), static_cast<ssize_t>(c.bytes.size()));
    // recv returns 0 once the other end has closed. While the connection is open and silent,
    // MSG_DONTWAIT makes it return -1 at once, so the host gets pumped between tries.
    char byte = 0;
    // The host closes the connection.
    EXPECT_TRUE(Until([&] { return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0; }, [&] { session_->PumpUntilIdle(); }))
        << c.what;
    ::close(fd);
  }
  EXPECT_NE(log_.find("malformed frame header"), std::string::npos) << log_;
  EXPECT_NE(log_.find("over the limit"), std::string::npos) << log_;
  EXPECT_EQ(win::SendMessage(peer, kTestMessage, 50, 2), 5);
}

TEST_F(HostPeerTest, MisbehavingPeersLeaveThePersonsInputAnsweredWithin100ms) {
  const win::HWND peer = StartPeer();
  ASSERT_NE(peer, 0) << peer_->Errors();
  const std::vector<std::uint8_t> hello = FrameBytes(win::bridge::FrameType::Hello, {});
  const std::vector<std::uint8_t> post =
      FrameBytes(win::bridge::FrameType::Post, win::bridge::EncodeMessage({hostWindow_, win::WM_NULL, 0, 0, {}}));
  // The header announces 900 bytes of payload, but the frame is cut to 100 bytes in all, so the
  // host is left with an unfinished frame.
  std::vector<std::uint8_t> cutShort = FrameBytes(win::bridge::FrameType::Send, std::vector<std::uint8_t>(900, 1));
  cutShort.resize(100);
  std::vector<std::uint8_t> oversized = FrameBytes(win::bridge::FrameType::Play, {});
  // Turns the announced length of an empty frame into FFFFFF, 16777215 bytes, of which none
  // follow.
  oversized[4] = 0xFF;
  oversized[5] = 0xFF;
  oversized[6] = 0xFF;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;  // written once, or over and over
    bool repeat;
    bool closeAfter;  // the peer dies once the bytes are out
  };
  const std::vector<Case> cases = {
      {"floods requests and never reads the replies", hello, true, false},
      {"floods posted messages", post, true, false},
      {"sends a frame cut short and goes silent", cutShort, false, false},
      {"dies in the middle of a frame", cutShort, false, true},
      {"sends an oversized frame", oversized, false, false},
      {"connects and never speaks", {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int fd = ConnectRaw(SocketPath());
    ASSERT_GE(fd, 0);
    // Set by the test's thread and read by the writer, hence atomic.
    std::atomic<bool> stop = false;
    std::thread writer([&] {
      do {
        std::size_t done = 0;
        // A send may take part of the bytes, so the count carries on where it stopped and repeated
        // frames stay in step. With no bytes at all the thread ends at once and the connection
        // just stays open.
        while (done < c.bytes.size() && !stop) {
          // MSG_NOSIGNAL stops a connection closed by the host from killing the test with SIGPIPE.
          // MSG_DONTWAIT keeps a full buffer from blocking the thread, which would then miss stop
          // and hang the join.
          const ssize_t n = ::send(fd, c.bytes.data() + done, c.bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
          if (n > 0) done += static_cast<std::size_t>(n);
          else if (n < 0 && errno != EAGAIN) return;
          else std::this_thread::yield();
        }
      } while (c.repeat && !stop);
      // Ends the connection but keeps the descriptor, which the main thread closes after the join,
      // so its number cannot be reused in between.
      if (c.closeAfter) ::shutdown(fd, SHUT_RDWR);
    });
    std::chrono::steady_clock::duration slowest{};
    // Twenty rounds with 10 ms between them spread the measurement over at least 200 ms, giving
    // the writer time to pile up work. The worst round is what counts.
    for (int i = 0; i < 20; ++i) {
      slowest = std::max(slowest, KeyAnswerTime());
      std::this_thread::sleep_for(10ms);
    }
    stop = true;
    writer.join();
    ::close(fd);
    EXPECT_LT(slowest, 100ms) << std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count() << " ms";
    EXPECT_EQ(win::SendMessage(peer, kTestMessage, 50, 4), 9);
  }
}

TEST_F(HostPeerTest, WindowHandlesBeyondSixteenBitsAreRefused) {
  const int fd = ConnectRaw(SocketPath());
  ASSERT_GE(fd, 0);
  const std::vector<std::uint8_t> send = FrameBytes(
      win::bridge::FrameType::Send,
      win::bridge::PayloadWriter().U32(0x10000u | hostWindow_).U32(kTestMessage).I64(50).I64(1).Bytes({}).Take());
  ASSERT_EQ(::write(fd, send.data(), send.size()), static_cast<ssize_t>(send.size()));
  win::bridge::FrameReader reader(64);
  std::optional<win::bridge::Frame> reply;
  // Next yields a frame once all its bytes have been appended, so a reply that arrives in pieces
  // is handled too.
  EXPECT_TRUE(Until([&] { return (reply = reader.Next()).has_value(); },
                    [&] {
                      session_->PumpUntilIdle();
                      std::uint8_t bytes[64];
                      const ssize_t n = ::recv(fd, bytes, sizeof bytes, MSG_DONTWAIT);
                      if (n > 0) reader.Append(bytes, static_cast<std::size_t>(n));
                    }));
  ::close(fd);
  ASSERT_TRUE(reply);
  ASSERT_FALSE(reply->payload.empty());
  // The first byte of a reply's payload is its status.
  EXPECT_EQ(reply->payload[0], static_cast<std::uint8_t>(win::bridge::ReplyStatus::Refused));
}

TEST_F(HostPeerTest, PeersOfAnotherUserAreRefusedAndLogged) {
  win::bridge::HostSettings settings;
  // Reports a user id one above the test's own, so the refusal can be tested without a second
  // account.
  settings.credentials = [](int) { return std::optional<win::bridge::PeerCredentials>({geteuid() + 1, 4242}); };
  StartHost(settings);
  // Started directly and not through StartPeer, because no window is expected here: the program
  // should end by itself.
  peer_ = std::make_unique<Process>(std::vector<std::string>{TEST_PEER_PATH, name_}, work_);
  ASSERT_TRUE(Until([&] { return peer_->Ended(); }, [&] { session_->PumpUntilIdle(); }));
  const Finished f = peer_->Wait();
  EXPECT_EQ(f.code, 1);
  EXPECT_NE(f.err.find("refused"), std::string::npos) << f.err;
  EXPECT_NE(log_.find("refused a peer of user " + std::to_string(geteuid() + 1)), std::string::npos) << log_;
  EXPECT_EQ(win::FindWindow("BridgeTestPeer", nullptr), 0);
}

TEST_F(HostPeerTest, ARealPeerOfAnotherUserIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can start a process of another user";
  // Let the other user reach the socket at all, so that the credentials
  // decide (the folder alone would keep it out).
  chmod(work_.c_str(), 0711);
  // 0711 lets other users pass through a folder without listing it. Connecting to the socket
  // itself needs write permission on it.
  chmod(runtime_.c_str(), 0711);
  chmod(SessionFolder().c_str(), 0711);
  chmod(SocketPath().c_str(), 0777);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group has to change first, since after setuid the process no longer has the right to do
    // it. Exit codes tell the outcomes apart: 3 for this step, 2 for no connection, 1 for an
    // answer or a timeout, 0 for being turned away. _exit skips the exit handlers and destructors
    // copied from the test.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    const int fd = ConnectRaw(SocketPath());
    if (fd < 0) _exit(2);
    const std::vector<std::uint8_t> hello = win::bridge::EncodeFrame({win::bridge::FrameType::Hello, 1, {}});
    if (::write(fd, hello.data(), hello.size()) < 0) _exit(0);
    timeval timeout{5, 0};
    // Five seconds is less than the ten that Until allows, so a host that neither answers nor
    // closes shows up as exit code 1.
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    char byte = 0;
    // Closed (or reset, the hello unread) without an answer.
    const ssize_t n = ::recv(fd, &byte, 1, 0);
    _exit(n == 0 || (n < 0 && errno == ECONNRESET) ? 0 : 1);
  }
  int status = 0;
  // WNOHANG keeps the parent free to pump the session. A blocking wait would stop the host, which
  // runs in this same process, from dealing with the child at all.
  ASSERT_TRUE(Until([&] { return waitpid(child, &status, WNOHANG) == child; }, [&] { session_->PumpUntilIdle(); }));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(log_.find("refused a peer of user 65534"), std::string::npos) << log_;
}

TEST_F(HostPeerTest, ADeepButLegalChainOfNestedSendsCompletesAndADeeperOneIsCut) {
  const win::HWND peer = StartPeer();
  ASSERT_NE(peer, 0) << peer_->Errors();
  // Each side runs half of the chain nested in its own messages.
  const int legal = 2 * (win::bridge::kMaxNestedMessages - 1);
  EXPECT_EQ(win::SendMessage(peer, kTestMessage, 55, legal), legal);
  // Deeper, the peer's bound answers its innermost message 0 at once: the
  // chain ends where the peer's nesting would pass the bound.
  EXPECT_EQ(win::SendMessage(peer, kTestMessage, 55, legal + 20), 2 * win::bridge::kMaxNestedMessages);
  EXPECT_EQ(win::SendMessage(peer, kTestMessage, 50, 4), 9);
}

TEST_F(HostPeerTest, AFloodOfSendsToAPeersOwnWindowIsCutAtTheNestingBound) {
  auto raw = JoinRaw();
  ASSERT_NE(raw, nullptr);
  const win::HWND own = raw->AddWindow("RawPeer", Pump());
  ASSERT_NE(own, 0);
  // Every send goes to the peer's own window, whose procedure forwards it
  // back to the peer, which never answers: each waits inside the last.
  const std::vector<std::uint8_t> flood = SendFlood({own, kTestMessage, 50, 1, {}}, 10000);
  // The peer reads what the host writes, but answers nothing: it leaves
  // once all but the sends within the bound are answered.
  std::atomic<bool> answered = false;
  std::atomic<bool> left = false;
  std::thread writer([&] {
    answered = raw->Write(flood, nullptr) && raw->ReadReplies(10000 - win::bridge::kMaxNestedMessages, nullptr);
    raw.reset();
    left = true;
  });
  Until([&] { return left.load(); }, [&] { session_->PumpUntilIdle(); });
  writer.join();
  EXPECT_TRUE(answered);
  EXPECT_TRUE(Until([&] { return log_.find("would nest deeper than 32") != std::string::npos; },
                    [&] { session_->PumpUntilIdle(); }))
      << log_;
  session_->PumpUntilIdle();
  EXPECT_EQ(win::SendMessage(hostWindow_, kTestMessage, 50, 1), 8);
  const win::HWND peer = StartPeer();
  ASSERT_NE(peer, 0) << peer_->Errors();
  EXPECT_EQ(win::SendMessage(peer, kTestMessage, 50, 4), 9);
}

TEST_F(HostPeerTest, SilentConnectionsAreClosedInTimeAndNeverKeepAPeerOut) {
  RestartOnTheVirtualClock({});
  std::vector<std::unique_ptr<RawPeer>> silent;
  for (int i = 0; i < 70; ++i) {
    silent.push_back(std::make_unique<RawPeer>(SocketPath()));
    ASSERT_TRUE(silent.back()->Connected());
    session_->PumpUntilIdle();
  }
  auto joined = JoinRaw();
  ASSERT_NE(joined, nullptr) << log_;
  EXPECT_NE(log_.find("too many connections wait"), std::string::npos) << log_;
  // Those that waited longest made room; the others wait until the bound.
  EXPECT_TRUE(silent.front()->ClosedByHost(Pump()));
  session_->AdvanceClock(win::bridge::kDefaultIntroductionBound - 1);
  EXPECT_TRUE(silent.back()->Drain()) << "closed before its time";
  session_->AdvanceClock(1);
  for (const auto& raw : silent) EXPECT_TRUE(raw->ClosedByHost(Pump()));
  EXPECT_NE(log_.find("did not introduce itself within 2000 ms"), std::string::npos) << log_;
  // The peer that introduced itself stays.
  ASSERT_TRUE(joined->Write(
      FrameBytes(win::bridge::FrameType::FindWindow,
                 win::bridge::PayloadWriter().OptionalString("BridgeTestHost").OptionalString(nullptr).Take()),
      Pump()));
  const auto found = joined->Read(Pump());
  ASSERT_TRUE(found);
  EXPECT_EQ(found->payload[0], 0);
}

TEST_F(HostPeerTest, APeerBeyondTheLimitOfJoinedPeersIsToldWhy) {
  std::vector<std::unique_ptr<RawPeer>> joined;
  for (int i = 0; i < 64; ++i) {
    joined.push_back(JoinRaw());
    ASSERT_NE(joined.back(), nullptr) << i;
  }
  RawPeer refused(SocketPath());
  ASSERT_TRUE(refused.Write(FrameBytes(win::bridge::FrameType::Hello, {}), Pump()));
  const auto reply = refused.Read(Pump());
  ASSERT_TRUE(reply);
  win::bridge::PayloadReader in(reply->payload);
  EXPECT_EQ(in.U8(), static_cast<std::uint8_t>(win::bridge::ReplyStatus::Refused));
  EXPECT_EQ(in.String(), "the session has 64 programs joined already");
  EXPECT_TRUE(refused.ClosedByHost(Pump()));
  // A joined program says so too.
  peer_ = std::make_unique<Process>(std::vector<std::string>{TEST_PEER_PATH, name_}, work_);
  ASSERT_TRUE(Until([&] { return peer_->Ended(); }, [&] { session_->PumpUntilIdle(); }));
  const Finished f = peer_->Wait();
  EXPECT_EQ(f.code, 1);
  EXPECT_NE(f.err.find("refused the connection: the session has 64 programs joined already"), std::string::npos)
      << f.err;
  // One leaves, and there is room again.
  joined.pop_back();
  EXPECT_TRUE(Until([&] { return JoinRaw() != nullptr; }, [&] { session_->PumpUntilIdle(); }));
}

TEST_F(HostPeerTest, UnfinishedFramesOfAllPeersShareOneMemoryBound) {
  win::bridge::HostSettings settings;
  settings.frameMemoryBound = 1024 * 1024;
  StartHost(settings);
  // Each peer sends 400 KiB of a frame that claims 1 MB, and waits; beyond
  // the first 64 KiB of each, that is charged.
  std::vector<std::uint8_t> part = FrameBytes(win::bridge::FrameType::Play, std::vector<std::uint8_t>(1000000, 'x'));
  part.resize(400 * 1024);
  std::vector<std::unique_ptr<RawPeer>> peers;
  for (int i = 0; i < 3; ++i) {
    peers.push_back(JoinRaw());
    ASSERT_NE(peers.back(), nullptr);
    ASSERT_TRUE(peers.back()->Write(part, Pump()));
  }
  // The fourth would pass the bound: it is closed, the others stay.
  auto fourth = JoinRaw();
  ASSERT_NE(fourth, nullptr);
  fourth->Write(part, Pump());
  EXPECT_TRUE(fourth->ClosedByHost(Pump()));
  EXPECT_NE(log_.find("unfinished frames of all peers would hold more than 1 MiB"), std::string::npos) << log_;
  for (const auto& peer : peers) EXPECT_TRUE(peer->Drain());
  // What a peer that leaves held is free again.
  peers.pop_back();
  auto fifth = JoinRaw();
  ASSERT_NE(fifth, nullptr);
  EXPECT_TRUE(fifth->Write(part, Pump()));
  session_->PumpUntilIdle();
  EXPECT_TRUE(fifth->Drain());
}

}  // namespace
}  // namespace bridge_test
