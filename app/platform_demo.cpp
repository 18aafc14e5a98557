/*
 * Shows the window system at work: a main window with a menu, and a child view that paints a
 * coloured band, a text and a blinking mark. Both window procedures reach one heap-allocated
 * DemoState through the main window's user data; while that pointer is null, messages go to
 * DefWindowProc. Commands from the menu bar and the pop-up both arrive at the main window, which
 * changes the colour and invalidates the view. StartPlatformDemo must succeed before
 * RunPlatformDemo pumps messages, and the state is freed on the main window's WM_NCDESTROY.
 */
#include "app/platform_demo.h"

#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/kernel/message_box.h"
#include "platform/user/menu.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/paint.h"
#include "platform/user/system_metrics.h"
#include "platform/user/system_text.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

namespace kavora {
namespace {

constexpr const char* kDemoMainClass = "KavDemoMain";
constexpr const char* kDemoViewClass = "KavDemoView";
constexpr win::UINT kBlinkTimer = 7777;
constexpr win::UINT kBlinkPeriodMs = 300;

// The demonstration's state: one instance for the run.
struct DemoState {
  win::HWND main = 0;
  win::HWND view = 0;
  win::HMENU popup = 0;
  win::COLORREF colour = win::RGB(192, 0, 0);
  bool blinkOn = false;
  std::string fileName;
};

// The state hangs on the main window; the view finds it through its parent.
DemoState* StateOf(win::HWND hwnd) {
  // The style decides, not the presence of a parent, since GetParent can also return the owner of
  // a top-level window.
  const win::HWND main = (win::GetWindowLong(hwnd, win::GWL_STYLE) & win::WS_CHILD) != 0 ? win::GetParent(hwnd) : hwnd;
  return reinterpret_cast<DemoState*>(win::GetWindowLongPtr(main, win::GWLP_USERDATA));
}

win::MenuTemplate DemoMenu() {
  using win::MenuCommand;
  using win::MenuPopup;
  return {
      MenuPopup("ファイル", {MenuCommand("情報を表示", kDemoCommandAbout), win::MenuSeparator(),
                             MenuCommand("終了する", kDemoCommandExit)}),
      MenuPopup("表示", {MenuPopup("色", {MenuCommand("赤", kDemoCommandRed), MenuCommand("緑", kDemoCommandGreen),
                                          MenuCommand("青", kDemoCommandBlue)})}),
      MenuCommand("終了する", kDemoCommandExit),
  };
}

void SetColour(DemoState& state, win::COLORREF colour) {
  state.colour = colour;
  // Nothing is drawn here; the new colour appears when the view handles its next WM_PAINT.
  win::InvalidateRect(state.view, nullptr, win::TRUE);
}

void PaintView(win::HWND hwnd, const DemoState& state) {
  win::PAINTSTRUCT ps;
  const win::HDC dc = win::BeginPaint(hwnd, &ps);
  win::RECT client;
  win::GetClientRect(hwnd, &client);
  const win::HBRUSH brush = win::CreateSolidBrush(state.colour);
  // In a client area of 400 by 300 the band runs from (10, 10) to (390, 260), which leaves the
  // bottom 40 rows for the text and the mark.
  const win::RECT band{10, 10, client.right - 10, client.bottom - 40};
  win::FillRect(dc, &band, brush);
  // Both brushes are made for each paint and deleted within it; otherwise each blink would leak
  // two.
  win::DeleteObject(brush);
  const win::RECT mark{client.right - 30, client.bottom - 30, client.right - 10, client.bottom - 10};
  const win::HBRUSH markBrush = win::CreateSolidBrush(state.blinkOn ? win::RGB(0, 0, 0) : win::RGB(255, 255, 255));
  win::FillRect(dc, &mark, markBrush);
  win::DeleteObject(markBrush);
  const std::string text = state.fileName.empty() ? "右クリックで色を選べます" : state.fileName;
  win::DrawSystemText(dc, 10, client.bottom - 30, text, win::RGB(0, 0, 0));
  win::EndPaint(hwnd, &ps);
}

win::LRESULT Command(win::HWND hwnd, DemoState& state, win::WPARAM id) {
  switch (id) {
    case kDemoCommandAbout:
      win::MessageBox(hwnd, "窓システムの見本です。", "KAVORA", win::MB_OK);
      return 0;
    case kDemoCommandRed: SetColour(state, win::RGB(192, 0, 0)); return 0;
    case kDemoCommandGreen: SetColour(state, win::RGB(0, 160, 0)); return 0;
    case kDemoCommandBlue: SetColour(state, win::RGB(0, 0, 255)); return 0;
    // DestroyWindow delivers WM_DESTROY and WM_NCDESTROY before it returns, so state is already
    // deleted afterwards and must not be used.
    case kDemoCommandExit: win::DestroyWindow(hwnd); return 0;
    default: return win::DefWindowProc(hwnd, win::WM_COMMAND, id, 0);
  }
}

win::LRESULT MainProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  DemoState* state = StateOf(hwnd);
  if (state == nullptr) return win::DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case win::WM_COMMAND: return Command(hwnd, *state, wParam);
    case win::WM_SIZE:
      // The view is still 0 between the attaching of the state and the creation of the child.
      if (state->view != 0) {
        win::MoveWindow(state->view, 0, 0, win::LOWORD(static_cast<win::DWORD>(lParam)),
                        win::HIWORD(static_cast<win::DWORD>(lParam)), win::TRUE);
      }
      return 0;
    case win::WM_DESTROY:
      // The pop-up belongs to no window, so it has to be destroyed by hand, unlike the menu bar,
      // which goes with its window.
      if (state->popup != 0) win::DestroyMenu(state->popup);
      win::PostQuitMessage(0);
      return 0;
    case win::WM_NCDESTROY:
      // This message comes after the child windows are gone, so the view can use the state until
      // its own end. The pointer is cleared before the delete, so that a later lookup finds null.
      win::SetWindowLongPtr(hwnd, win::GWLP_USERDATA, 0);
      delete state;
      return 0;
    default: return win::DefWindowProc(hwnd, message, wParam, lParam);
  }
}

win::LRESULT ViewProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  DemoState* state = StateOf(hwnd);
  if (state == nullptr) return win::DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case win::WM_PAINT: PaintView(hwnd, *state); return 0;
    case win::WM_TIMER:
      state->blinkOn = !state->blinkOn;
      // The background need not be erased, because PaintView fills the mark in both phases, with
      // white for off.
      win::InvalidateRect(hwnd, nullptr, win::FALSE);
      return 0;
    case win::WM_RBUTTONDOWN: {
      win::POINT p{win::GET_X_LPARAM(lParam), win::GET_Y_LPARAM(lParam)};
      // Mouse positions are relative to the client area, while the menu is placed in screen
      // coordinates.
      win::ClientToScreen(hwnd, &p);
      // The main window is given as the owner, so the chosen command goes to MainProc and not to
      // the view.
      win::TrackPopupMenu(state->popup, win::TPM_LEFTALIGN | win::TPM_LEFTBUTTON, p.x, p.y, 0, state->main,
                          nullptr);
      return 0;
    }
    default: return win::DefWindowProc(hwnd, message, wParam, lParam);
  }
}

bool RegisterDemoClasses() {
  win::WNDCLASS main;
  main.lpfnWndProc = MainProc;
  main.lpszClassName = kDemoMainClass;
  main.hbrBackground = win::CreateSolidBrush(win::RGB(192, 192, 192));
  win::WNDCLASS view;
  view.lpfnWndProc = ViewProc;
  view.lpszClassName = kDemoViewClass;
  view.hbrBackground = win::CreateSolidBrush(win::RGB(255, 255, 255));
  return win::RegisterClass(&main) != 0 && win::RegisterClass(&view) != 0;
}

}  // namespace

win::HWND StartPlatformDemo(const std::string& fileName) {
  // Nothing has been allocated yet, so this return has nothing to free.
  if (!RegisterDemoClasses()) return 0;
  auto* owned = new DemoState;
  DemoState& state = *owned;
  state.fileName = fileName;
  state.popup = win::LoadMenuIndirect(
      {win::MenuCommand("赤", kDemoCommandRed), win::MenuCommand("緑", kDemoCommandGreen),
       win::MenuCommand("青", kDemoCommandBlue)},
      true);
  // Multiplying first loses less to rounding: a width of 1366 gives 853, where dividing first
  // would give 850.
  const int width = win::GetSystemMetrics(win::SM_CXSCREEN) * 5 / 8;
  const int height = win::GetSystemMetrics(win::SM_CYSCREEN) * 5 / 8;
  state.main = win::CreateWindowEx(0, kDemoMainClass, "KAVORA（窓システムの見本）", win::WS_OVERLAPPEDWINDOW, 0, 0,
                                   width, height, 0, win::LoadMenuIndirect(DemoMenu()), 1, nullptr);
  // Without a main window no WM_NCDESTROY will free the state, so it and the pop-up are released
  // here.
  if (state.main == 0) {
    win::DestroyMenu(state.popup);
    delete owned;
    return 0;
  }
  // The state is attached before the view is created, because ViewProc looks it up through the
  // parent. The main window's own creation messages have already gone to DefWindowProc.
  win::SetWindowLongPtr(state.main, win::GWLP_USERDATA, reinterpret_cast<win::LPARAM>(owned));
  win::RECT client;
  win::GetClientRect(state.main, &client);
  state.view = win::CreateWindowEx(0, kDemoViewClass, "", win::WS_CHILD | win::WS_VISIBLE, 0, 0, client.right,
                                   client.bottom, state.main, 1, 1, nullptr);
  // The timer has no callback, so its ticks reach ViewProc as WM_TIMER.
  win::SetTimer(state.view, kBlinkTimer, kBlinkPeriodMs, nullptr);
  win::ShowWindow(state.main, win::SW_SHOW);
  win::UpdateWindow(state.main);
  return state.main;
}

int RunPlatformDemo() {
  win::MSG msg;
  while (win::GetMessage(&msg, 0, 0, 0)) {
    win::TranslateMessage(&msg);
    win::DispatchMessage(&msg);
  }
  // GetMessage returns zero on WM_QUIT, whose wParam carries the code given to PostQuitMessage.
  return static_cast<int>(msg.wParam);
}

}  // namespace kavora
