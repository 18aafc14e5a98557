// A peer for the bridge tests: joins the session named on the command line,
// owns one hidden window of class "BridgeTestPeer" and runs its loop until
// the session goes away. Its procedure answers WM_USER+150:
//   wParam 50: returns 2 * lParam + 1
//   wParam 51: sends WM_USER+150 (50, lParam) to the window of class
//              "BridgeTestHost" and returns that result + 1000 (a nested send)
//   wParam 52: lParam 1 kills the peer (SIGKILL) in the middle of the send,
//              lParam 2 stops answering (sleeps for a minute)
//   wParam 55: lParam 0 returns 0, else sends WM_USER+130 (55, lParam - 1)
//              to the host's window and returns that result + 1 (the host
//              answers the same way: a chain of nested sends lParam long)
//   wParam 53: looks at the host's window through the session and returns
//              a bit for each answer that was right (1 IsWindow, 2 its
//              class, 4 its title, 8 EnumWindows lists it, 16 a posted
//              WM_USER+150 (54, lParam) was queued, 32 SetWindowText
//              renamed it "renamed by peer")
// Exit code 1 when it cannot join.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/assembly/assembled_session.h"
#include "platform/session/message_data.h"
#include "platform/session/messages.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"
#include "platform/user/window_styles.h"

namespace {

// The tests' own message, registered as a plain value in both processes.
constexpr win::UINT kTestMessage = win::WM_USER + 150;
const bool kTestMessageCrosses = win::bridge::RegisterCrossingMessage(kTestMessage, win::bridge::MessageData::Value);

win::BOOL NoteHostWindow(win::HWND hwnd, win::LPARAM found) {
  if (win::GetClassName(hwnd) == "BridgeTestHost") *reinterpret_cast<bool*>(found) = true;
  return win::TRUE;
}

win::LRESULT LookAtHostWindow(win::LPARAM lParam) {
  const win::HWND host = win::FindWindow("BridgeTestHost", nullptr);
  bool listed = false;
  win::EnumWindows(NoteHostWindow, reinterpret_cast<win::LPARAM>(&listed));
  char title[32] = {};
  win::GetWindowText(host, title, sizeof title);
  win::LRESULT bits = 0;
  if (win::IsWindow(host)) bits |= 1;
  if (win::GetClassName(host) == "BridgeTestHost") bits |= 2;
  if (std::string(title) == "host" && win::GetWindowTextLength(host) == 4) bits |= 4;
  if (listed) bits |= 8;
  if (win::PostMessage(host, kTestMessage, 54, lParam)) bits |= 16;
  if (win::SetWindowText(host, "renamed by peer") && win::GetWindowText(host) == "renamed by peer") bits |= 32;
  return bits;
}

win::LRESULT PeerProcedure(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  if (message != kTestMessage) return win::DefWindowProc(hwnd, message, wParam, lParam);
  switch (wParam) {
    case 50: return 2 * lParam + 1;
    case 51: return win::SendMessage(win::FindWindow("BridgeTestHost", nullptr), kTestMessage, 50, lParam) + 1000;
    case 52:
      if (lParam == 1) raise(SIGKILL);
      if (lParam == 2) sleep(60);
      return 0;
    case 53: return LookAtHostWindow(lParam);
    case 55:
      return lParam > 0
                 ? win::SendMessage(win::FindWindow("BridgeTestHost", nullptr), kTestMessage, 55, lParam - 1) + 1
                 : 0;
    default: return 0;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  win::SessionOptions options;
  options.role = win::SessionRole::Join;
  options.sessionName = argv[1];
  win::AssembledSession session(options);
  if (session.Link() == nullptr) {
    std::fprintf(stderr, "test peer: %s\n", session.LinkError().c_str());
    return 1;
  }
  win::WNDCLASS cls;
  cls.lpfnWndProc = PeerProcedure;
  cls.lpszClassName = "BridgeTestPeer";
  if (win::RegisterClass(&cls) == 0) return 1;
  if (win::CreateWindowEx(0, "BridgeTestPeer", "test peer", win::WS_POPUP, 0, 0, 0, 0, 0, 0, 0, nullptr) == 0)
    return 1;
  win::MSG msg;
  while (win::GetMessage(&msg, 0, 0, 0)) win::DispatchMessage(&msg);
  return 0;
}
