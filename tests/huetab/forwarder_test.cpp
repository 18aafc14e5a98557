// The forwarding exports against a recording window system installed in
// the session library in place of the process's peer.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "huetab/huetab.h"
#include "platform/session/window_system.h"

namespace {

// One recorded send. The tests compare these records after the call, so whatever has to survive it
// is copied in here.
struct SentMessage {
  win::HWND hwnd;
  win::UINT message;
  win::WPARAM wParam;
  win::LPARAM lParam;
  std::uint16_t words[2];  // what lParam pointed to during a wParam 40 send
};

// Lives outside the fixture and so carries over between tests; SetUp empties it, or the exact
// counts below would include earlier sends.
std::vector<SentMessage> sent;

class RecordingWindowSystem : public win::bridge::WindowSystem {
 public:
  // Copies the two words while the call is still running, as the storage behind lParam need not
  // outlive the send. For other wParam values lParam is left alone: it may be a plain number such
  // as 5, or null.
  win::LRESULT Send(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override {
    SentMessage record{hwnd, message, wParam, lParam, {0, 0}};
    if (wParam == 40) std::memcpy(record.words, reinterpret_cast<const void*>(lParam), sizeof record.words);
    sent.push_back(record);
    return 0;
  }
  // The first request for a tag fixes its size and zeroes it; later ones get the same bytes. A
  // larger request gets null instead of growth, because a resize could move the data under
  // pointers already handed out.
  void* SharedSegment(const std::string& tag, std::size_t size) override {
    std::vector<unsigned char>& data = segments_[tag];
    if (data.empty()) data.assign(size, 0);
    return data.size() >= size ? data.data() : nullptr;
  }

 private:
  std::map<std::string, std::vector<unsigned char>> segments_;
};

class Forwarder : public ::testing::Test {
 protected:
  void SetUp() override {
    sent.clear();
    win::bridge::InstallWindowSystem(&system_);
  }
  // Unregisters first, since the registered window is library state that would reach the next
  // test, then takes the recorder out before system_ is destroyed.
  void TearDown() override {
    M_CFUNCINIT(0);
    win::bridge::InstallWindowSystem(nullptr);
  }
  RecordingWindowSystem system_;
};

TEST_F(Forwarder, NothingIsSentWithoutARegisteredWindow) {
  int buffer = 0;
  EXPECT_EQ(D_CFUNCSETWIN(5, 6, 7), 0);
  EXPECT_EQ(D_CFUNCTBGET(&buffer), 0);
  EXPECT_TRUE(sent.empty());
}

TEST_F(Forwarder, RegisteringZeroUnregisters) {
  EXPECT_EQ(M_CFUNCINIT(12), 1);
  EXPECT_EQ(M_CFUNCINIT(0), 1);
  int buffer = 0;
  EXPECT_EQ(D_CFUNCTBGET(&buffer), 0);
  EXPECT_TRUE(sent.empty());
}

// The first argument is the word and travels last: 5 arrives as the lParam of the second send,
// while 6 and 7 go ahead together behind a pointer.
TEST_F(Forwarder, SetWinSendsThePairFirstThenTheWord) {
  ASSERT_EQ(M_CFUNCINIT(33), 1);
  EXPECT_EQ(D_CFUNCSETWIN(5, 6, 7), 1);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].hwnd, 33);
  EXPECT_EQ(sent[0].message, 1154u);
  EXPECT_EQ(sent[0].wParam, 40u);
  EXPECT_EQ(sent[0].words[0], 6);
  EXPECT_EQ(sent[0].words[1], 7);
  EXPECT_EQ(sent[1].hwnd, 33);
  EXPECT_EQ(sent[1].message, 1154u);
  EXPECT_EQ(sent[1].wParam, 41u);
  EXPECT_EQ(sent[1].lParam, 5);
}

// Both values have the top bit of 16 set. Sign extension would turn 0xFFFF into an lParam of -1
// instead of 65535.
TEST_F(Forwarder, TheWordIsZeroExtended) {
  ASSERT_EQ(M_CFUNCINIT(2), 1);
  EXPECT_EQ(D_CFUNCSETWIN(0xFFFF, 0x8000, 0), 1);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].words[0], 0x8000);
  EXPECT_EQ(sent[1].lParam, 0xFFFF);
}

// The fill pattern would show a write into the buffer, and the lParam comparison shows that the
// caller's own address is passed, not that of a copy.
TEST_F(Forwarder, TableGetHandsTheBufferOnUntouched) {
  ASSERT_EQ(M_CFUNCINIT(44), 1);
  unsigned char buffer[8];
  std::memset(buffer, 0xA5, sizeof buffer);
  EXPECT_EQ(D_CFUNCTBGET(buffer), 1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].hwnd, 44);
  EXPECT_EQ(sent[0].message, 1154u);
  EXPECT_EQ(sent[0].wParam, 42u);
  EXPECT_EQ(sent[0].lParam, reinterpret_cast<win::LPARAM>(buffer));
  for (const unsigned char b : buffer) EXPECT_EQ(b, 0xA5);
}

// Null is no sign of a missing window: the call still answers 1 and sends one message.
TEST_F(Forwarder, ANullBufferIsForwardedToo) {
  ASSERT_EQ(M_CFUNCINIT(44), 1);
  EXPECT_EQ(D_CFUNCTBGET(nullptr), 1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].lParam, 0);
}

}  // namespace
