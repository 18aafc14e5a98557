#include "app/display_window.h"

#include "app/command_ids.h"
#include "app/floating_region.h"
#include "app/scroll_bar_helpers.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/paint.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

namespace kavora {
namespace {

// WM_HSCROLL / WM_VSCROLL: the bar in the high word of lParam moves and
// the view follows.
void Scroll(win::HWND hwnd, win::HWND bar, std::int16_t& origin, win::WPARAM wParam, win::LPARAM lParam) {
  const auto packed = static_cast<win::DWORD>(lParam);
  if (bar == 0 || win::HIWORD(packed) != bar) return;
  origin = StepScrollBar(bar, static_cast<int>(wParam), win::LOWORD(packed));
  PaintImageView(hwnd);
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
  state.scrollX = 0;
  state.scrollY = 0;
  state.viewWidth = 0;
  state.viewHeight = 0;
  state.bandSize = {0, 0};
  state.mouseMode = kMouseIdle;
  state.outlineOn = false;
  state.selection.active = false;
  return window;
}

int ReleaseDocument() {
  EditorState& state = CurrentEditor();
  state.displayWindow = 0;
  FreeImageIfAny(state.currentImage);
  FreeImageIfAny(state.undoImage);
  FreeFloatingRegion(state);
  DestroyScrollBars(state);
  state.scrollX = 0;
  state.scrollY = 0;
  state.viewWidth = 0;
  state.viewHeight = 0;
  state.bandSize = {0, 0};
  state.mouseMode = kMouseIdle;
  state.selection.active = false;
  state.fileKind = kNoDocument;
  return 1;
}

win::LRESULT DISPWNDPROC(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  EditorState& state = CurrentEditor();
  switch (message) {
    case win::WM_DESTROY:
      ReleaseDocument();
      return 0;
    case win::WM_SIZE:
      LayoutScrollBars(hwnd, state.currentImage);
      return 0;
    case win::WM_PAINT: {
      win::PAINTSTRUCT ps;
      win::BeginPaint(hwnd, &ps);
      PaintImageView(hwnd);
      win::EndPaint(hwnd, &ps);
      return 0;
    }
    case win::WM_TIMER:
      win::KillTimer(hwnd, kBlinkTimerId);
      if (state.outlineOn) BlinkOutline(hwnd);
      return 0;
    case win::WM_HSCROLL:
      Scroll(hwnd, state.horizontalBar, state.scrollX, wParam, lParam);
      return 0;
    case win::WM_VSCROLL:
      Scroll(hwnd, state.verticalBar, state.scrollY, wParam, lParam);
      return 0;
    case win::WM_MOUSEMOVE:
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONUP:
      return HandleDisplayMouse(hwnd, message, wParam, lParam);
    default:
      return win::DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace kavora
