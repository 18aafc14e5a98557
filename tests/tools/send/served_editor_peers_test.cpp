// The real editor serving headless against raw peers that misbehave: silent
// connections, a session full of joined peers, and peers that send half of
// a large frame and wait. kavora-send still gets in, or is told why not.
#include <fstream>

#include "platform/session/messages.h"
#include "platform/session/received_message.h"
#include "tests/tools/send/raw_peer.h"
#include "tests/tools/send/served_editor.h"

namespace bridge_test {
namespace {

using win::bridge::FrameType;

// What the editor may grow by while peers hold 64 MiB of unfinished frames
// (20 halves of 16 MiB frames, 160 MiB, once grew it by 167 MiB). Under a
// sanitizer its shadow memory grows with the frames, several times over,
// and the growth says nothing.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kResidentMemoryMeans = false;
#else
constexpr bool kResidentMemoryMeans = true;
#endif
constexpr long kGrowthBoundKiB = 100 * 1024;

// The editor's resident memory in KiB (VmRSS), 0 when unreadable.
long ResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string word;
  while (status >> word) {
    if (word == "VmRSS:") {
      long kib = 0;
      status >> kib;
      return kib;
    }
  }
  return 0;
}

class ServedEditorPeersTest : public ServedEditorFixture {
 protected:
  std::unique_ptr<RawPeer> JoinRaw() {
    auto raw = std::make_unique<RawPeer>(SocketPath());
    if (!raw->Write(FrameBytes(FrameType::Hello, {}), nullptr)) return nullptr;
    const auto reply = raw->Read(nullptr);
    if (!reply || reply->payload.empty() || reply->payload[0] != 0) return nullptr;
    return raw;
  }
};

TEST_F(ServedEditorPeersTest, TenThousandSendsToAPeersOwnWindowLeaveTheEditorRunning) {
  ASSERT_TRUE(StartEditor());
  auto raw = JoinRaw();
  ASSERT_NE(raw, nullptr);
  const win::HWND own = raw->AddWindow("RawPeer", nullptr);
  ASSERT_NE(own, 0);
  // Written in one go, read (never answered) while they go out.
  const std::vector<std::uint8_t> flood = SendFlood({own, win::WM_USER + 130, 50, 1, {}}, 10000);
  ASSERT_TRUE(raw->Write(flood, nullptr));
  // All but the sends within the bound are answered at once.
  EXPECT_TRUE(raw->ReadReplies(10000 - win::bridge::kMaxNestedMessages, nullptr));
  raw.reset();
  const Finished listed = Send({"list"});
  EXPECT_EQ(listed.code, 0) << listed.err;
  EXPECT_FALSE(Editor().Ended());
  EXPECT_EQ(Send({"command", "99"}).code, 0);
  EXPECT_EQ(Editor().Wait().code, 0);
  EXPECT_NE(Editor().Wait().err.find("would nest deeper than 32 messages: answered 0"), std::string::npos);
}

TEST_F(ServedEditorPeersTest, SilentConnectionsDoNotLockKavoraSendOut) {
  ASSERT_TRUE(StartEditor());
  std::vector<std::unique_ptr<RawPeer>> silent;
  for (int i = 0; i < 70; ++i) {
    silent.push_back(std::make_unique<RawPeer>(SocketPath()));
    ASSERT_TRUE(silent.back()->Connected());
  }
  const Finished listed = Send({"list"});
  EXPECT_EQ(listed.code, 0) << listed.err;
  EXPECT_NE(listed.out.find("\tKavMainWClass\t"), std::string::npos) << listed.out;
  EXPECT_EQ(Send({"command", "99"}).code, 0);
  EXPECT_EQ(Editor().Wait().code, 0);
}

TEST_F(ServedEditorPeersTest, AFullSessionTellsKavoraSendWhy) {
  ASSERT_TRUE(StartEditor());
  // Raw peers join until the session is full (the editor's own server may
  // have taken a place).
  std::vector<std::unique_ptr<RawPeer>> joined;
  while (joined.size() < 64) {
    auto raw = JoinRaw();
    if (raw == nullptr) break;
    joined.push_back(std::move(raw));
  }
  EXPECT_GE(joined.size(), 63u);
  const Finished refused = Send({"list"});
  EXPECT_NE(refused.code, 0);
  EXPECT_NE(refused.err.find("refused the connection: the session has 64 programs joined already"), std::string::npos)
      << refused.err;
  joined.clear();
  EXPECT_TRUE(Until([&] { return Send({"list"}).code == 0; }));
  EXPECT_EQ(Send({"command", "99"}).code, 0);
}

TEST_F(ServedEditorPeersTest, HalfFramesOfManyPeersCannotPinTheEditorsMemory) {
  ASSERT_TRUE(StartEditor());
  const long before = ResidentKiB(Editor().Pid());
  ASSERT_GT(before, 0);
  // Half of a 16 MiB frame, from each of 20 peers that then wait.
  std::vector<std::uint8_t> half = FrameBytes(FrameType::Play, std::vector<std::uint8_t>(16 << 20, 'x'));
  half.resize(8 << 20);
  std::vector<std::unique_ptr<RawPeer>> peers;
  int closed = 0;
  for (int i = 0; i < 20; ++i) {
    peers.push_back(JoinRaw());
    ASSERT_NE(peers.back(), nullptr) << i;
    if (!peers.back()->Write(half, nullptr)) ++closed;
  }
  // 64 MiB hold at most eight halves.
  EXPECT_GE(closed, 12);
  const long after = ResidentKiB(Editor().Pid());
  if (kResidentMemoryMeans) {
    EXPECT_LT(after - before, kGrowthBoundKiB) << before << " KiB before, " << after << " KiB after";
  }
  const Finished listed = Send({"list"});
  EXPECT_EQ(listed.code, 0) << listed.err;
  peers.clear();
  EXPECT_EQ(Send({"command", "99"}).code, 0);
  EXPECT_EQ(Editor().Wait().code, 0);
}

}  // namespace
}  // namespace bridge_test
