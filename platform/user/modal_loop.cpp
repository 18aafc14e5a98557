#include "platform/user/modal_loop.h"

#include <vector>

#include "platform/session/messages.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "platform/user/window_internal.h"

namespace win {
namespace {

std::map<HWND, ModalLoopState>& Running() { return CurrentSession().ModalLoops(); }

// Disables every enabled top-level window except the modal window and the
// windows it owns; returns them to enable again.
std::vector<HWND> DisableOthers(HWND modal) {
  std::vector<HWND> disabled;
  ForEachTopLevelWindow([&](HWND hwnd) {
    bool ownedByModal = false;
    // The walk starts at the window itself, so the modal window is spared along with windows owned
    // through several levels.
    for (const Window* w = WindowOf(hwnd); w != nullptr; w = WindowOf(w->owner)) {
      if (w->hwnd == modal) ownedByModal = true;
    }
    const Window* w = WindowOf(hwnd);
    // A window that was already disabled is not recorded, so it stays disabled after the loop.
    if (!ownedByModal && IsWindowEnabled(hwnd) && (w->exStyle & WS_EX_TOPMOST) == 0) {
      EnableWindow(hwnd, FALSE);
      disabled.push_back(hwnd);
    }
    return true;
  });
  return disabled;
}

// Disables the owner's top-level window when it is enabled.
std::vector<HWND> DisableOwner(HWND owner) {
  const Window* top = CurrentSession().Windows().TopLevelOf(owner);
  if (top == nullptr || !IsWindowEnabled(top->hwnd)) return {};
  EnableWindow(top->hwnd, FALSE);
  return {top->hwnd};
}

}  // namespace

int RunModalLoop(HWND modal, HWND owner) {
  if (!IsWindow(modal) || Running().contains(modal)) return -1;
  Running()[modal] = ModalLoopState{};
  const std::vector<HWND> disabled = owner != 0 ? DisableOwner(owner) : DisableOthers(modal);
  MSG msg;
  int result = -1;
  for (;;) {
    const auto it = Running().find(modal);
    // Tested before IsWindow, so a result set just before the window was destroyed is still
    // returned.
    if (it->second.ended) {
      result = it->second.result;
      break;
    }
    if (!IsWindow(modal)) break;
    if (!GetMessage(&msg, 0, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  Running().erase(modal);
  for (const HWND hwnd : disabled) {
    if (IsWindow(hwnd)) EnableWindow(hwnd, TRUE);
  }
  return result;
}

void EndModalLoop(HWND modal, int result) {
  const auto it = Running().find(modal);
  if (it == Running().end()) return;
  it->second.ended = true;
  it->second.result = result;
  // Wakes the loop if it is waiting for a message.
  PostMessage(modal, WM_NULL, 0, 0);
}

BOOL InModalLoop(HWND modal) { return Running().contains(modal) ? TRUE : FALSE; }

BOOL AnyModalLoop() { return Running().empty() ? FALSE : TRUE; }

}  // namespace win
