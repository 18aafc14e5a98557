// The session library's C interface from a C program of the session that
// this test hosts (session_c_peer.c checks the answers it gets; here the
// host's side).
#include <gtest/gtest.h>

#include <cstring>

#include "platform/session/message_data.h"
#include "platform/session/messages.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"
#include "platform/user/window_styles.h"
#include "tests/common/hosted_session_fixture.h"
#include "tests/common/process_runner.h"

namespace bridge_test {
namespace {

// Hosts a session in the test process, starts a C program as its peer and lets messages run both
// ways between them. HostProcedure answers for the host's window CTestHost, with wParam choosing
// the case for kTestMessage. The peer judges the answers it gets, so its exit code 0 and empty
// output are part of the result, next to what the host sees.
constexpr win::UINT kTestMessage = win::WM_USER + 150;
constexpr win::UINT kBufferMessage = win::WM_USER + 151;

win::LPARAM postedToHost = 0;

win::LRESULT HostProcedure(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  // For 50 the answer is lParam + 7, so 5 gives 12. For 54 the value is only noted, and the
  // message goes on to DefWindowProc.
  if (message == kTestMessage && wParam == 50) return lParam + 7;
  if (message == kTestMessage && wParam == 54) postedToHost = lParam;
  if (message == kBufferMessage && lParam != 0) {
    // Four bytes without a closing zero; the 4 returned is their count.
    std::memcpy(reinterpret_cast<char*>(lParam), "host", 4);
    return 4;
  }
  return win::DefWindowProc(hwnd, message, wParam, lParam);
}

class SessionCInterfaceTest : public HostedSessionFixture {
 protected:
  void SetUp() override {
    win::bridge::RegisterCrossingMessage(kTestMessage, win::bridge::MessageData::Value);
    win::bridge::RegisterCrossingMessage(kBufferMessage, win::bridge::MessageData::ReturnedBuffer);
    HostedSessionFixture::SetUp();
    // A failed ASSERT in the base SetUp returns only from there, so this keeps the rest from
    // running after it.
    if (HasFatalFailure()) return;
    win::WNDCLASS cls;
    cls.lpfnWndProc = HostProcedure;
    cls.lpszClassName = "CTestHost";
    win::RegisterClass(&cls);
    win::CreateWindowEx(0, "CTestHost", "c host", win::WS_POPUP, 0, 0, 0, 0, 0, 0, 0, nullptr);
  }
};

TEST_F(SessionCInterfaceTest, ACProgramIsAPeerOfTheSession) {
  const win::HWND window = StartPeer({SESSION_C_PEER_PATH}, "CTestPeer");
  Process& peer = *peers_.back();
  ASSERT_NE(window, 0) << peer.Errors() << peer.Wait(std::chrono::milliseconds(0)).out;
  EXPECT_EQ(win::GetWindowText(window), "c peer");
  EXPECT_EQ(win::SendMessage(window, kTestMessage, 60, 5), 11);
  // A posted message reaches HostProcedure only when the host pumps, so this comes before the
  // value is read.
  session_->PumpUntilIdle();
  EXPECT_EQ(postedToHost, 33);
  session_.reset();
  const Finished finished = peer.Wait();
  EXPECT_EQ(finished.code, 0) << finished.out << finished.err;
  EXPECT_EQ(finished.out, "");
}

TEST_F(SessionCInterfaceTest, ACProgramMayLeaveFromInsideItsOwnProcedure) {
  const win::HWND window = StartPeer({SESSION_C_PEER_PATH, "leave-on-close"}, "CTestPeer");
  Process& peer = *peers_.back();
  ASSERT_NE(window, 0) << peer.Errors() << peer.Wait(std::chrono::milliseconds(0)).out;
  // The peer leaves the session while it handles this message, so the call has to come back all
  // the same; its result is not checked.
  win::SendMessage(window, win::WM_CLOSE, 0, 0);
  const Finished finished = peer.Wait();
  EXPECT_EQ(finished.code, 0) << finished.out << finished.err;
  EXPECT_EQ(finished.out, "");
  session_->PumpUntilIdle();
  EXPECT_EQ(win::FindWindow("CTestPeer", nullptr), 0) << "the peer's window went with it";
}

}  // namespace
}  // namespace bridge_test
