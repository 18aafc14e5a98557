// The session library's C interface from a C program of the session that
// this test hosts (session_c_peer.c checks the answers it gets; here the
// host's side).
#include <gtest/gtest.h>

#include <cstring>

#include "platform/bridge/message_data.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/session.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"
#include "platform/user/window_styles.h"
#include "tests/tools/send/bridge_fixture.h"
#include "tests/tools/send/process_runner.h"

namespace bridge_test {
namespace {

constexpr win::UINT kTestMessage = win::WM_USER + 150;
constexpr win::UINT kBufferMessage = win::WM_USER + 151;

win::LPARAM postedToHost = 0;

win::LRESULT HostProcedure(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  if (message == kTestMessage && wParam == 50) return lParam + 7;
  if (message == kTestMessage && wParam == 54) postedToHost = lParam;
  if (message == kBufferMessage && lParam != 0) {
    std::memcpy(reinterpret_cast<char*>(lParam), "host", 4);
    return 4;
  }
  return win::DefWindowProc(hwnd, message, wParam, lParam);
}

class SessionCInterfaceTest : public BridgeFixture {
 protected:
  void SetUp() override {
    BridgeFixture::SetUp();
    win::bridge::RegisterCrossingMessage(kTestMessage, win::bridge::MessageData::Value);
    win::bridge::RegisterCrossingMessage(kBufferMessage, win::bridge::MessageData::ReturnedBuffer);
    win::SessionOptions options;
    options.role = win::SessionRole::Host;
    options.sessionName = name_;
    options.realTimeClock = true;
    session_ = std::make_unique<win::Session>(options);
    ASSERT_NE(session_->Link(), nullptr) << session_->LinkError();
    win::WNDCLASS cls;
    cls.lpfnWndProc = HostProcedure;
    cls.lpszClassName = "CTestHost";
    win::RegisterClass(&cls);
    win::CreateWindowEx(0, "CTestHost", "c host", win::WS_POPUP, 0, 0, 0, 0, 0, 0, 0, nullptr);
  }

  std::unique_ptr<win::Session> session_;
};

TEST_F(SessionCInterfaceTest, ACProgramIsAPeerOfTheSession) {
  setenv("KAVORA_SESSION", name_.c_str(), 1);
  Process peer({SESSION_C_PEER_PATH}, work_);
  unsetenv("KAVORA_SESSION");
  win::HWND window = 0;
  ASSERT_TRUE(Until([&] { return (window = win::FindWindow("CTestPeer", nullptr)) != 0 || peer.Ended(); },
                    [&] { session_->PumpUntilIdle(); }))
      << peer.Errors();
  ASSERT_NE(window, 0) << peer.Wait(std::chrono::milliseconds(0)).out;
  EXPECT_EQ(win::GetWindowText(window), "c peer");
  EXPECT_EQ(win::SendMessage(window, kTestMessage, 60, 5), 11);
  session_->PumpUntilIdle();
  EXPECT_EQ(postedToHost, 33);
  session_.reset();
  const Finished finished = peer.Wait();
  EXPECT_EQ(finished.code, 0) << finished.out << finished.err;
  EXPECT_EQ(finished.out, "");
}

}  // namespace
}  // namespace bridge_test
