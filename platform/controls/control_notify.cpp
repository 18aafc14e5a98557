/*
 * Looks up a control's parent and sends it the notification synchronously; a control without a
 * parent gets 0 and nothing is sent.
 */
#include "platform/controls/control_notify.h"

#include "platform/session/messages.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"

namespace win {

LRESULT NotifyParentCommand(HWND control, WORD notification) {
  HWND parent = GetParent(control);
  if (parent == 0) return 0;
  return SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(control)),
                     MAKELPARAM(control, notification));
}

LRESULT NotifyParentScroll(HWND bar, bool vertical, WORD code, int thumbPosition) {
  HWND parent = GetParent(bar);
  if (parent == 0) return 0;
  // Only the low 16 bits of the position travel: 70000 would arrive as 4464.
  return SendMessage(parent, vertical ? WM_VSCROLL : WM_HSCROLL, code,
                     MAKELPARAM(static_cast<WORD>(thumbPosition & 0xFFFF), bar));
}

}  // namespace win
