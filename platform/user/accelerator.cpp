/*
 * Keeps accelerator tables in the session's resource store and compares a message with a table's
 * entries in their order; the first match is sent to the target as WM_COMMAND before the call
 * returns.
 */
#include "platform/user/accelerator.h"

#include "platform/session/messages.h"
#include "platform/user/input_state.h"
#include "platform/user/resource_store.h"
#include "platform/user/session.h"
#include "platform/user/window.h"

namespace win {
namespace {

bool Held(int vk) { return GetKeyState(vk) < 0; }

bool Matches(const ACCEL& entry, const MSG& msg) {
  // A character entry looks at the character alone; its modifier flags play no part.
  if ((entry.fVirt & FVIRTKEY) == 0) return msg.message == WM_CHAR && msg.wParam == entry.key;
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  if (msg.wParam != entry.key) return false;
  // Both sides must agree for each modifier, so a Ctrl+S entry does not fire on Ctrl+Shift+S.
  return Held(VK_SHIFT) == ((entry.fVirt & FSHIFT) != 0) && Held(VK_CONTROL) == ((entry.fVirt & FCONTROL) != 0) &&
         Held(VK_MENU) == ((entry.fVirt & FALT) != 0);
}

}  // namespace

HACCEL CreateAcceleratorTable(const std::vector<ACCEL>& entries) {
  return CurrentSession().Resources().AddTable(entries);
}

BOOL DestroyAcceleratorTable(HACCEL table) { return CurrentSession().Resources().RemoveTable(table) ? TRUE : FALSE; }

int TranslateAccelerator(HWND target, HACCEL table, const MSG* msg) {
  if (msg == nullptr || !IsWindow(target)) return 0;
  const std::vector<ACCEL>* entries = CurrentSession().Resources().Table(table);
  if (entries == nullptr) return 0;
  for (const ACCEL& entry : *entries) {
    if (Matches(entry, *msg)) {
      SendMessage(target, WM_COMMAND, entry.cmd, MAKELPARAM(0, 1));
      // Returning at once also keeps the loop off entries, whose table the command's handler may
      // have destroyed.
      return 1;
    }
  }
  return 0;
}

}  // namespace win
