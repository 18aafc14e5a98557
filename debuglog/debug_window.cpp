/*
 * Builds a frame window with one list box that fills it, and feeds the log writers' lines into
 * that list. OpenDebugWindow makes both windows before it installs a sink holding their handles,
 * so no line can arrive before there is a list to take it. From then on each logged line runs
 * through AppendLine, which adds it, scrolls to it and repaints. The window procedure keeps the
 * list at the client size and removes the sink on destruction.
 */
#include "debuglog/debug_window.h"

#include <string>

#include "debuglog/debug_log.h"
#include "platform/controls/list_box.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/session/messages.h"
#include "platform/user/cursor.h"
#include "platform/user/icon.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/system_metrics.h"
#include "platform/user/window.h"

namespace kavora {
namespace {

// The newest lines stay in view: with c lines, line c - 5 is on top.
constexpr int kLinesInView = 5;

bool RegisterDebugClass(win::HINSTANCE instance) {
  win::WNDCLASS wc;
  wc.style = win::CS_HREDRAW | win::CS_VREDRAW;
  wc.lpfnWndProc = DEBUGWNDPROC;
  wc.hInstance = instance;
  wc.hIcon = win::LoadIcon(0, win::IDI_APPLICATION);
  wc.hCursor = win::LoadCursor(0, win::IDC_ARROW);
  wc.hbrBackground = win::GetStockObject(win::WHITE_BRUSH);
  wc.lpszClassName = kDebugWindowClass;
  return win::RegisterClass(&wc) != 0;
}

// A full list box (32 767 lines) gives up its oldest line for the new one,
// so that a long session keeps its latest trace in bounded memory.
void AppendLine(win::HWND window, win::HWND list, const std::string& line) {
  const auto text = reinterpret_cast<win::LPARAM>(line.c_str());
  // LB_ERRSPACE means the list had no room, so the line at index 0 goes and the add is tried once
  // more.
  if (win::SendMessage(list, win::LB_ADDSTRING, 0, text) == win::LB_ERRSPACE) {
    win::SendMessage(list, win::LB_DELETESTRING, 0, 0);
    win::SendMessage(list, win::LB_ADDSTRING, 0, text);
  }
  const auto count = static_cast<int>(win::SendMessage(list, win::LB_GETCOUNT, 0, 0));
  if (count >= kLinesInView)
    win::SendMessage(list, win::LB_SETTOPINDEX, static_cast<win::WPARAM>(count - kLinesInView), 0);
  win::UpdateWindow(window);
}

}  // namespace

win::HWND OpenDebugWindow(win::HWND owner, int x, int y) {
  const win::HINSTANCE instance = win::GetWindowWord(owner, win::GWL_HINSTANCE);
  // An open window of this class shows that the class is already registered, so registration is
  // skipped.
  if (win::FindWindow(kDebugWindowClass, nullptr) == 0 && !RegisterDebugClass(instance)) return 0;
  // Integer division drops the remainder: a 1920 x 1080 screen gives cw 24 and ch 43, hence a
  // window of 768 x 215.
  const int cw = win::GetSystemMetrics(win::SM_CXSCREEN) / 80;
  const int ch = win::GetSystemMetrics(win::SM_CYSCREEN) / 25;
  const win::HWND window =
      win::CreateWindowEx(0, kDebugWindowClass, kDebugWindowTitle, win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE, x, y,
                          32 * cw, 5 * ch, 0, 0, instance, nullptr);
  if (window == 0) return 0;
  win::RECT client;
  win::GetClientRect(window, &client);
  const win::HWND list =
      win::CreateWindowEx(0, "listbox", "", win::WS_CHILD | win::WS_VISIBLE | win::WS_BORDER | win::WS_VSCROLL, 0, 0,
                          client.right, client.bottom, window, static_cast<win::HMENU>(kDebugListBoxId), instance,
                          nullptr);
  if (list == 0) {
    win::DestroyWindow(window);
    return 0;
  }
  SetDebugLogSink([window, list](const std::string& line) { AppendLine(window, list, line); });
  // Must follow the sink's installation, or the line is lost; it reads "Debug Window Open
  // [Start]".
  LogText("Debug Window Open ", "Start", 5);
  win::ShowWindow(window, win::SW_SHOW);
  win::UpdateWindow(window);
  return window;
}

win::LRESULT DEBUGWNDPROC(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  switch (message) {
    case win::WM_SIZE:
      win::MoveWindow(win::GetDlgItem(hwnd, kDebugListBoxId), 0, 0, win::LOWORD(static_cast<win::DWORD>(lParam)),
                      win::HIWORD(static_cast<win::DWORD>(lParam)), win::TRUE);
      return 0;
    // The sink's lambda holds both window handles, so it must go before they become invalid.
    case win::WM_DESTROY: SetDebugLogSink(nullptr); return 0;
    default: return win::DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace kavora
