/*
 * Runs a window procedure after recording the message and, in moving mode, shifting the unlocked
 * global blocks.
 */
#include "platform/user/dispatch.h"

#include "platform/kernel/global_memory.h"
#include "platform/user/window_internal.h"

namespace win {

LRESULT CallWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = WindowOf(hwnd);
  if (w == nullptr || w->proc == nullptr) return 0;
  Session& session = CurrentSession();
  // Recorded before the depth is raised, so an outermost call has depth 0 and a send made inside
  // it 1.
  session.Recorder().Add({hwnd, message, wParam, lParam, session.SendDepth()});
  GlobalHeap& heap = CurrentGlobalHeap();
  if (heap.MovingMode()) heap.MoveUnlockedBlocks();
  const WNDPROC proc = w->proc;
  ++session.SendDepth();
  const LRESULT result = proc(hwnd, message, wParam, lParam);
  --session.SendDepth();
  return result;
}

}  // namespace win
