// The forwarding service: one registered window, to which requests of
// other programs are sent as WM_USER+130. The registered window is kept
// once for every program of the session, in the session's shared object
// "huetab" (in a program without a session, in the program's own data), so
// a window registered by one program receives the requests of any other;
// the window layer carries the two words of wParam 40 across, while the
// pointer of wParam 42 crosses as the number it is.
//
// The messages go through the session library: the editor's window layer
// in a program that has it, else the session KAVORA_SESSION names, joined
// at the first request; in a program in no session a registered window
// cannot be reached and the requests go nowhere, as they do for a handle
// that no longer names a window.
#include <type_traits>

#include "huetab/huetab.h"
#include "platform/session/messages.h"
#include "platform/session/window_system.h"

static_assert(HUETAB_FORWARD_MESSAGE == win::WM_USER + 130);
static_assert(std::is_same_v<HuetabWindow, win::HWND>);

namespace huetab {
namespace {

struct SharedData {
  win::HWND registeredWindow;  // 0: none
};

win::HWND& RegisteredWindow() { return win::bridge::LibraryShared<SharedData>("huetab").registeredWindow; }

// The window is shared between processes: one atomic load or store each
// (the builtins, as not every C++ library has std::atomic_ref yet).
win::HWND Registered() { return __atomic_load_n(&RegisteredWindow(), __ATOMIC_SEQ_CST); }

void Forward(win::HWND window, win::WPARAM request, win::LPARAM lParam) {
  win::bridge::LibrarySend(window, HUETAB_FORWARD_MESSAGE, request, lParam);
}

}  // namespace
}  // namespace huetab

std::int16_t M_CFUNCINIT(HuetabWindow hwnd) {
  __atomic_store_n(&huetab::RegisteredWindow(), hwnd, __ATOMIC_SEQ_CST);
  return 1;
}

std::int16_t D_CFUNCSETWIN(std::uint16_t w1, std::uint16_t w2, std::uint16_t w3) {
  using namespace huetab;
  const win::HWND window = Registered();
  if (window == 0) return 0;
  std::uint16_t words[2] = {w2, w3};  // valid while the first message is handled
  Forward(window, HUETAB_FORWARD_WORD_PAIR, reinterpret_cast<win::LPARAM>(words));
  Forward(window, HUETAB_FORWARD_WORD, static_cast<win::LPARAM>(static_cast<win::DWORD>(w1)));
  return 1;
}

std::int16_t D_CFUNCTBGET(void* buffer) {
  using namespace huetab;
  const win::HWND window = Registered();
  if (window == 0) return 0;
  Forward(window, HUETAB_FORWARD_BUFFER, reinterpret_cast<win::LPARAM>(buffer));
  return 1;
}
