// The forwarding service: one registered window, to which requests of
// other programs are sent as WM_USER+130. The registered window lives in
// the library's data (one per process that loads the library).
//
// SendMessage is the window layer's, resolved from the program that loads
// the library. It is referenced weakly, so that programs without a window
// system (the batch tool) can load the library for its gamma tables; in
// such a program a registered window cannot be reached and the requests go
// nowhere, as they do for a handle that no longer names a window.
#include <type_traits>

#include "huetab/huetab.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"

static_assert(HUETAB_FORWARD_MESSAGE == win::WM_USER + 130);
static_assert(std::is_same_v<HuetabWindow, win::HWND>);

namespace win {
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) __attribute__((weak));
}

namespace huetab {
namespace {

win::HWND registeredWindow = 0;

void Forward(win::WPARAM request, win::LPARAM lParam) {
  if (&win::SendMessage != nullptr) win::SendMessage(registeredWindow, HUETAB_FORWARD_MESSAGE, request, lParam);
}

}  // namespace
}  // namespace huetab

std::int16_t M_CFUNCINIT(HuetabWindow hwnd) {
  huetab::registeredWindow = hwnd;
  return 1;
}

std::int16_t D_CFUNCSETWIN(std::uint16_t w1, std::uint16_t w2, std::uint16_t w3) {
  using namespace huetab;
  if (registeredWindow == 0) return 0;
  std::uint16_t words[2] = {w2, w3};  // valid while the first message is handled
  Forward(HUETAB_FORWARD_WORD_PAIR, reinterpret_cast<win::LPARAM>(words));
  Forward(HUETAB_FORWARD_WORD, static_cast<win::LPARAM>(static_cast<win::DWORD>(w1)));
  return 1;
}

std::int16_t D_CFUNCTBGET(void* buffer) {
  using namespace huetab;
  if (registeredWindow == 0) return 0;
  Forward(HUETAB_FORWARD_BUFFER, reinterpret_cast<win::LPARAM>(buffer));
  return 1;
}
