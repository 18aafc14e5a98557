#include "app/display_window.h"

#include "app/display_geometry.h"
#include "app/display_mouse.h"
#include "editor/document_changes.h"
#include "editor/editor_state.h"
#include "editor/floating_region.h"
#include "editor/image_view.h"
#include "editor/program_title.h"
#include "editor/scroll_bar_helpers.h"
#include "editor/selection_outline.h"
#include "platform/controls/scroll_bar.h"
#include "platform/session/messages.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/system_parameters.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

namespace kavora {
namespace {

// WM_HSCROLL / WM_VSCROLL: the bar in the high word of lParam moves and
// the view follows.
void Scroll(win::HWND hwnd, win::HWND bar, std::int16_t& origin, win::WPARAM wParam, win::LPARAM lParam) {
  const auto packed = static_cast<win::DWORD>(lParam);
  // Testing for a missing bar first matters: its handle is zero, and a message whose high word is
  // zero would otherwise match it.
  if (bar == 0 || win::HIWORD(packed) != bar) return;
  origin = StepScrollBar(bar, static_cast<int>(wParam), win::LOWORD(packed));
  PaintImageView(hwnd);
}

// WM_MOUSEWHEEL: the vertical bar (with Shift the horizontal one) takes a
// line step for each line a notch scrolls, up or left for a turn away
// from the user; the view follows once.
void ScrollByWheel(win::HWND hwnd, win::WPARAM wParam) {
  EditorState& state = CurrentEditor();
  const auto packed = static_cast<win::DWORD>(wParam);
  const bool horizontal = (win::LOWORD(packed) & win::MK_SHIFT) != 0;
  const win::HWND bar = horizontal ? state.horizontalBar : state.verticalBar;
  std::int16_t& origin = horizontal ? state.scrollX : state.scrollY;
  if (bar == 0) return;
  // The high word is signed: a turn towards the user arrives as a negative number, which the cast
  // to short restores.
  const int delta = static_cast<short>(win::HIWORD(packed));
  win::UINT linesPerNotch = 0;
  win::SystemParametersInfo(win::SPI_GETWHEELSCROLLLINES, 0, &linesPerNotch, 0);
  // Multiplying before dividing keeps partial notches: at 3 lines a notch, a delta of 60 gives 180
  // / 120 = 1 line, and -240 gives -6, six steps down. A delta of 30 gives 0 and nothing moves.
  const int lines = delta * static_cast<int>(linesPerNotch) / win::WHEEL_DELTA;
  const int code = lines > 0 ? win::SB_LINEUP : win::SB_LINEDOWN;
  const std::int16_t before = origin;
  for (int i = 0; i < (lines > 0 ? lines : -lines); ++i) origin = StepScrollBar(bar, code, 0);
  // At the end of the bar the origin stays put and the repaint is skipped.
  if (origin != before) PaintImageView(hwnd);
}

// What a new display window and a released document both start from: the
// scroll origin, the view size and the band size 0, the mouse idle, no
// selection. The outline flag is not part of it: a new window clears it,
// a release leaves it as it was.
void ResetView(EditorState& state) {
  state.scrollX = 0;
  state.scrollY = 0;
  state.viewWidth = 0;
  state.viewHeight = 0;
  state.bandSize = {0, 0};
  state.mouseMode = kMouseIdle;
  state.selection.active = false;
}

}  // namespace

win::HWND CreateDisplayWindow(const char* title) {
  EditorState& state = CurrentEditor();
  if (state.currentImage == 0) return 0;
  const DisplayRect rect = ComputeDisplayRect(state.currentImage);
  const win::HWND window =
      win::CreateWindowEx(0, kDisplayWindowClass, title, win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE, rect.x, rect.y,
                          rect.width, rect.height, 0, 0, state.instance, nullptr);
  if (window == 0) return 0;
  ResetView(state);
  state.outlineOn = false;
  return window;
}

int ReleaseDocument() {
  EditorState& state = CurrentEditor();
  state.displayWindow = 0;
  FreeImageIfAny(state.currentImage);
  FreeImageIfAny(state.undoImage);
  FreeFloatingRegion(state);
  DestroyScrollBars(state);
  ResetView(state);
  state.fileKind = kNoDocument;
  state.documentChanged = false;
  state.savedDigest.clear();
  return 1;
}

win::LRESULT DISPWNDPROC(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  EditorState& state = CurrentEditor();
  switch (message) {
    case win::WM_CREATE:
      ShowDocumentInProgramTitle(reinterpret_cast<const win::CREATESTRUCT*>(lParam)->lpszName);
      return 0;
    case win::WM_SETTEXT: {
      // The default procedure stores the text first, then the program title follows it; its result
      // is handed back to the sender.
      const win::LRESULT result = win::DefWindowProc(hwnd, message, wParam, lParam);
      ShowDocumentInProgramTitle(reinterpret_cast<const char*>(lParam));
      return result;
    }
    case win::WM_DESTROY:
      ShowDocumentInProgramTitle("");
      ReleaseDocument();
      return 0;
    case win::WM_SIZE: LayoutScrollBars(hwnd, state.currentImage); return 0;
    case win::WM_PAINT: {
      win::PAINTSTRUCT ps;
      // BeginPaint and EndPaint mark the window as painted; without them WM_PAINT would keep
      // coming, even though the view is drawn through the window handle.
      win::BeginPaint(hwnd, &ps);
      PaintImageView(hwnd);
      win::EndPaint(hwnd, &ps);
      return 0;
    }
    case win::WM_TIMER:
      // The timer is stopped before the blink, so that a timer set again during the blink would
      // not be cancelled. Once outlineOn is false, a tick just ends the timer.
      win::KillTimer(hwnd, kBlinkTimerId);
      if (state.outlineOn) BlinkOutline(hwnd);
      return 0;
    case win::WM_HSCROLL: Scroll(hwnd, state.horizontalBar, state.scrollX, wParam, lParam); return 0;
    case win::WM_VSCROLL: Scroll(hwnd, state.verticalBar, state.scrollY, wParam, lParam); return 0;
    case win::WM_MOUSEWHEEL: ScrollByWheel(hwnd, wParam); return 0;
    case win::WM_MOUSEMOVE:
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONUP: return HandleDisplayMouse(hwnd, message, wParam, lParam);
    default: return win::DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace kavora
