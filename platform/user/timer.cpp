/*
 * Passes timer calls on to the current session's timer table, with the backend's clock as the
 * start time; KillTimer also copes with no session.
 */
#include "platform/user/timer.h"

#include "platform/user/window_internal.h"

namespace win {

UINT SetTimer(HWND hwnd, UINT id, UINT elapseMs, void*) {
  if (WindowOf(hwnd) == nullptr || id == 0) return 0;
  Session& session = CurrentSession();
  session.Timers().Set(hwnd, id, elapseMs, session.GetBackend().Now());
  return id;
}

BOOL KillTimer(HWND hwnd, UINT id) {
  Session* session = CurrentSessionOrNull();
  return session != nullptr && session->Timers().Kill(hwnd, id) ? TRUE : FALSE;
}

}  // namespace win
