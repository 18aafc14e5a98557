/*
 * Starts an editor without an image, finds its debug log window and drags it with injected mouse
 * input. The idle hook feeds in one event each time the session runs dry, so a single
 * PumpUntilIdle call carries the whole drag. Each failure gives -1, including a window that ends
 * up in the wrong place.
 */
#include "bench/app/window_drag.h"

#include <chrono>

#include "app/editor_entry.h"
#include "platform/assembly/assembled_session.h"
#include "platform/session/messages.h"
#include "platform/user/system_metrics.h"
#include "platform/user/window.h"

namespace kavora::bench {

double WindowDragMilliseconds(int screenWidth, int screenHeight, int moves) {
  win::SessionOptions options;
  options.headless = true;
  options.screenWidth = screenWidth;
  options.screenHeight = screenHeight;
  win::AssembledSession session(options);
  Editor editor;
  if (!editor.Start("")) return -1;
  session.PumpUntilIdle();
  const win::HWND window = win::FindWindow("KavorDebugWin", nullptr);
  win::RECT start;
  if (window == 0 || !win::GetWindowRect(window, &start)) return -1;
  // Halfway along the window and, below the top frame, halfway down the caption; the hit test then
  // confirms that this point can start a drag.
  const win::POINT grab{(start.left + start.right) / 2, start.top + win::GetSystemMetrics(win::SM_CYFRAME) +
                                                            win::GetSystemMetrics(win::SM_CYCAPTION) / 2};
  if (win::SendMessage(window, win::WM_NCHITTEST, 0, win::MAKEPOINTLPARAM(grab.x, grab.y)) != win::HTCAPTION)
    return -1;
  // One pixel up and to the left per move; the release where the last move
  // ended finishes the drag.
  int step = 0;
  // For 400 moves, calls 1 to 400 move the mouse, call 401 releases the button and call 402
  // returns false, which lets the pump end.
  session.SetIdleHook([&] {
    if (step > moves) return false;
    ++step;
    if (step <= moves) {
      session.InjectMouseMove(grab.x - step, grab.y - step);
    } else {
      session.InjectMouseButton(win::MouseButton::Left, false, grab.x - moves, grab.y - moves);
    }
    return true;
  });
  session.InjectMouseMove(grab.x, grab.y);
  session.InjectMouseButton(win::MouseButton::Left, true, grab.x, grab.y);
  const auto begin = std::chrono::steady_clock::now();
  session.PumpUntilIdle();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  win::RECT end;
  win::GetWindowRect(window, &end);
  // The time counts only if the window followed each move: after 400 moves a left edge at 500 must
  // be at 100.
  return end.left == start.left - moves && end.top == start.top - moves ? ms : -1;
}

}  // namespace kavora::bench
