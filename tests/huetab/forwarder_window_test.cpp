// The forwarder with the window layer's SendMessage: the requests reach a
// real window's procedure, synchronously and in order.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "huetab/huetab.h"
#include "platform/user/message_loop.h"
#include "platform/assembly/assembled_session.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace {

struct Received {
  win::WPARAM wParam;
  win::LPARAM lParam;
  std::uint16_t words[2];
};

// At namespace scope because the window procedure is a plain function with no object to store
// into. The test clears it before creating its window.
std::vector<Received> received;

// Messages other than the forwarded one, such as those a window gets while being created, go to
// the default procedure, so the count in the test covers forwarded requests alone. The pair is
// copied during the call, because lParam points at the sender's data.
win::LRESULT ReceiverProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  if (message != HUETAB_FORWARD_MESSAGE) return win::DefWindowProc(hwnd, message, wParam, lParam);
  Received r{wParam, lParam, {0, 0}};
  if (wParam == HUETAB_FORWARD_WORD_PAIR) std::memcpy(r.words, reinterpret_cast<const void*>(lParam), sizeof r.words);
  received.push_back(r);
  return 0;
}

// No message loop runs between the calls and the checks, so three records can be there only if
// each request was handled before its call returned. SetWin accounts for two of them, the pair and
// then the word, and the table request for the third.
TEST(ForwarderWindow, RequestsReachTheRegisteredWindowInOrder) {
  win::AssembledSession session;
  received.clear();
  win::WNDCLASS wc;
  wc.lpfnWndProc = ReceiverProc;
  wc.lpszClassName = "HuetabReceiver";
  ASSERT_NE(win::RegisterClass(&wc), 0);
  const win::HWND receiver = win::CreateWindow("HuetabReceiver", "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);
  ASSERT_NE(receiver, 0);
  ASSERT_EQ(M_CFUNCINIT(receiver), 1);
  EXPECT_EQ(D_CFUNCSETWIN(5, 6, 7), 1);
  int buffer = 0;
  EXPECT_EQ(D_CFUNCTBGET(&buffer), 1);
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0].wParam, 40u);
  EXPECT_EQ(received[0].words[0], 6);
  EXPECT_EQ(received[0].words[1], 7);
  EXPECT_EQ(received[1].wParam, 41u);
  EXPECT_EQ(received[1].lParam, 5);
  EXPECT_EQ(received[2].wParam, 42u);
  EXPECT_EQ(received[2].lParam, reinterpret_cast<win::LPARAM>(&buffer));
  // The window still exists here; only the registration is dropped. The next request therefore
  // answers 0 and the count stays at three, and no handle is left registered when the session
  // ends.
  M_CFUNCINIT(0);
  EXPECT_EQ(D_CFUNCTBGET(&buffer), 0);
  EXPECT_EQ(received.size(), 3u);
}

}  // namespace
