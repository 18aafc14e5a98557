/*
 * Stores the clipboard text as the title of a window found by its class name. Setting creates that
 * window when needed; reading never does, and gives an empty string while there is none.
 */
#include "platform/controls/clipboard.h"

#include "platform/user/message_loop.h"
#include "platform/user/window.h"

namespace win {
namespace {

constexpr const char* kClipboardClass = "KavClipboardOwner";

LRESULT ClipboardOwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// The hidden window holding the text, made on first use.
HWND ClipboardOwner(bool create) {
  HWND owner = FindWindow(kClipboardClass, nullptr);
  if (owner != 0 || !create) return owner;
  WNDCLASS wc;
  wc.lpfnWndProc = ClipboardOwnerProc;
  wc.lpszClassName = kClipboardClass;
  RegisterClass(&wc);
  return CreateWindowEx(0, kClipboardClass, "", WS_POPUP, 0, 0, 0, 0, 0, 0, 0, nullptr);
}

}  // namespace

void SetClipboardText(std::string_view text) {
  HWND owner = ClipboardOwner(true);
  // The view need not end in a zero, so it is copied first; a zero inside the text would cut it
  // short.
  if (owner != 0) SetWindowText(owner, std::string(text).c_str());
}

std::string GetClipboardText() {
  HWND owner = ClipboardOwner(false);
  return owner == 0 ? std::string() : GetWindowText(owner);
}

}  // namespace win
