/*
 * Shows the output of a started program in a text window. CreateConsoleWindow hangs a
 * ConsoleState, which owns the child, on the window's user data; from then on a timer drives Poll,
 * which moves new output into the lines and asks for a repaint. When the program has exited,
 * OnFinished reports its status and stops the timer. WM_NCDESTROY frees the state, so the state
 * lives no longer than its window.
 */
#include "platform/process/console_window.h"

#include <algorithm>
#include <cctype>

#include "platform/process/started_programs.h"
#include "platform/session/messages.h"
#include "platform/user/look.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/session.h"
#include "platform/user/system_text.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

namespace win {
namespace {

constexpr UINT kPollTimer = 1;
constexpr int kConsoleX = 40;
constexpr int kConsoleY = 60;
constexpr int kConsoleWidth = 480;
constexpr int kConsoleHeight = 300;
constexpr COLORREF kConsoleBackground = RGB(0, 0, 0);
constexpr COLORREF kConsoleText = RGB(192, 192, 192);

struct ConsoleState {
  std::unique_ptr<ChildProcess> child;  // the program; ended with the window
  UINT started = 0;                     // its WinExec result
  std::vector<std::string> lines;       // output lines, the last one still open
  bool finished = false;                // the program's exit has been shown
};

ConsoleState* StateOf(HWND hwnd) { return reinterpret_cast<ConsoleState*>(GetWindowLongPtr(hwnd, GWLP_USERDATA)); }

// Output comes in arbitrary pieces, so the last line stays open between calls: "ab" and then "c\n"
// give "abc" and a new empty line. That open line counts towards the limit, and the oldest lines
// go first.
void AppendOutput(ConsoleState& s, std::string_view output) {
  if (s.lines.empty()) s.lines.emplace_back();
  for (char c : output) {
    if (c == '\n') {
      s.lines.emplace_back();
    } else if (c != '\r') {
      s.lines.back().push_back(c);
    }
  }
  if (s.lines.size() > kConsoleLinesKept) {
    s.lines.erase(s.lines.begin(), s.lines.end() - static_cast<std::ptrdiff_t>(kConsoleLinesKept));
  }
}

void OnFinished(HWND hwnd, ConsoleState& s) {
  // Set before DestroyWindow below, so that WM_NCDESTROY does not report the end a second time.
  s.finished = true;
  CurrentStartedPrograms().Ended(s.started, s.child->WaitStatus());
  KillTimer(hwnd, kPollTimer);
  if (CurrentSession().Options().system == 31) {
    // Destroying the window deletes s through WM_NCDESTROY, so nothing after this call may use it.
    DestroyWindow(hwnd);
    return;
  }
  std::string title = kFinishedPrefix + GetWindowText(hwnd);
  SetWindowText(hwnd, title.c_str());
}

void Poll(HWND hwnd, ConsoleState& s) {
  if (s.finished || s.child == nullptr) return;
  bool exited = s.child->Finished();  // read before the output: all of it has arrived then
  std::string output = s.child->TakeOutput();
  if (!output.empty()) {
    AppendOutput(s, output);
    // No erase is asked for, as Paint fills the whole client area itself.
    InvalidateRect(hwnd, nullptr, FALSE);
  }
  if (exited) OnFinished(hwnd, s);
}

void Paint(HWND hwnd, const ConsoleState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  FillSolid(dc, client, kConsoleBackground);
  int lineHeight = std::max(1, SystemTextHeight());
  std::size_t fit = static_cast<std::size_t>(std::max(1, client.bottom / lineHeight));
  // Shows the newest lines: a client height of 100 with lines of 16 fits 6, so of 10 lines drawing
  // starts at index 4.
  std::size_t first = s.lines.size() > fit ? s.lines.size() - fit : 0;
  int y = 0;
  for (std::size_t i = first; i < s.lines.size(); ++i, y += lineHeight)
    DrawSystemText(dc, 2, y, s.lines[i], kConsoleText);
  EndPaint(hwnd, &ps);
}

LRESULT ConsoleProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ConsoleState* s = StateOf(hwnd);
  // Messages sent while the window is being created arrive before the state is attached.
  if (s == nullptr) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_TIMER:
      if (wParam == kPollTimer) Poll(hwnd, *s);
      return 0;
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_DESTROY:
      // Another program may send WM_DESTROY to ask the console to close
      // (the finished-converter watch does); a real destruction sends it
      // too, and the posted close then finds no window and is dropped.
      PostMessage(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_NCDESTROY:
      // The window went before the exit was seen, so the real status is not known. Deleting the
      // state then destroys the ChildProcess, which stops the program and may wait for it.
      if (!s->finished) CurrentStartedPrograms().Ended(s->started, kUnknownEndStatus);
      SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
      delete s;
      break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

void RegisterConsoleClass() {
  WNDCLASS wc;
  wc.lpfnWndProc = ConsoleProc;
  wc.lpszClassName = kConsoleClass;
  RegisterClass(&wc);
}

std::string ConsoleTitleFor(std::string_view programPath) {
  // Without a slash rfind gives npos, and adding 1 wraps to 0, which keeps the whole name.
  // "/opt/conv.exe" becomes "CONV", and "a.b.c" becomes "A.B".
  std::string_view name = programPath.substr(programPath.rfind('/') + 1);
  name = name.substr(0, name.rfind('.'));
  std::string title;
  for (char c : name) title.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  return title;
}

HWND CreateConsoleWindow(const std::string& title, int show, std::unique_ptr<ChildProcess> child, UINT started) {
  WNDCLASS existing;
  if (!GetClassInfo(0, kConsoleClass, &existing)) RegisterConsoleClass();
  HWND hwnd = CreateWindowEx(0, kConsoleClass, title.c_str(), WS_OVERLAPPEDWINDOW, kConsoleX, kConsoleY, kConsoleWidth,
                             kConsoleHeight, 0, 0, 0, nullptr);
  // The child still belongs to the parameter here, so returning ends the program.
  if (hwnd == 0) return 0;
  auto* state = new ConsoleState();
  state->child = std::move(child);
  state->started = started;
  CurrentStartedPrograms().Running(started);
  SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LPARAM>(state));
  SetTimer(hwnd, kPollTimer, kConsolePollMs, nullptr);
  ShowWindow(hwnd, show);
  return hwnd;
}

std::vector<std::string> ConsoleLines(HWND console) {
  char name[8];
  // The class is checked first because another class may keep something else in its user data,
  // which StateOf would read as a ConsoleState.
  if (GetClassName(console, name, sizeof name) == 0 || std::string_view(name) != kConsoleClass) return {};
  const ConsoleState* s = StateOf(console);
  return s == nullptr ? std::vector<std::string>() : s->lines;
}

}  // namespace win
