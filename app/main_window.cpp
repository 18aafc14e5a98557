/*
 * Turns the main window's messages into editor actions: creation measures the font, menu commands
 * go to the dispatch, a timer tick runs one step of the conversion watch, and destruction takes
 * the document down and ends the loop. The window keeps no data of its own; each message works on
 * the state that CurrentEditor() returns.
 */
#include "app/main_window.h"

#include "app/command_dispatch.h"
#include "app/command_ids.h"
#include "app/conversion_watch.h"
#include "app/file_commands.h"
#include "app/screen_capture.h"
#include "app/shared_memory_server.h"
#include "editor/editor_state.h"
#include "platform/gdi/font.h"
#include "platform/session/messages.h"
#include "platform/user/menu.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

namespace kavora {
namespace {

static_assert(KAVORA_WM_COMMAND == win::WM_COMMAND);

// The panels' layout units come from the metrics of this window's font.
void MeasureText(EditorState& state, win::HWND hwnd) {
  const win::HDC dc = win::GetDC(hwnd);
  win::TEXTMETRIC metrics;
  win::GetTextMetrics(dc, &metrics);
  // Two pixels are added between lines: a tmHeight of 16 gives a lineHeight of 18.
  state.lineHeight = static_cast<std::int16_t>(metrics.tmHeight + 2);
  state.charWidth = static_cast<std::int16_t>(metrics.tmAveCharWidth);
  win::ReleaseDC(hwnd, dc);
}

// The document first, then the pop-up menu, the server, and the loop.
void OnDestroy(EditorState& state) {
  if (state.displayWindow != 0) win::DestroyWindow(state.displayWindow);
  if (state.popupMenu != 0) win::DestroyMenu(state.popupMenu);
  state.popupMenu = 0;
  CloseSharedMemoryServer();
  // The quit message makes GetMessage return false, so RunMessageLoop ends with exit code 0.
  win::PostQuitMessage(0);
}

}  // namespace

win::LRESULT MAINWNDPROC(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  EditorState& state = CurrentEditor();
  switch (message) {
    case win::WM_CREATE: MeasureText(state, hwnd); return 0;
    case win::WM_DESTROY: OnDestroy(state); return 0;
    case win::WM_PAINT: {
      win::PAINTSTRUCT ps;
      // Nothing is drawn, but the pair marks the window as painted; without it WM_PAINT would keep
      // coming.
      win::BeginPaint(hwnd, &ps);
      win::EndPaint(hwnd, &ps);
      return 0;
    }
    case win::WM_COMMAND:
      // Only the low word is the command id, so 0x1000F dispatches 15. A result of 0 passes the
      // message on to the default procedure.
      if (DispatchCommand(static_cast<int>(wParam & 0xFFFF))) return 0;
      return win::DefWindowProc(hwnd, message, wParam, lParam);
    case win::WM_TIMER:
      // The timer is stopped before the step, so a timer the step sets again is not cancelled
      // here.
      win::KillTimer(hwnd, kConversionWatchTimerId);
      ConversionWatchStep();
      return 0;
    case kCaptureServiceMessage: return CaptureService(wParam, lParam);
    case win::WM_DROPFILES: OpenDroppedFile(static_cast<win::HDROP>(wParam)); return 0;
    default: return win::DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace kavora
