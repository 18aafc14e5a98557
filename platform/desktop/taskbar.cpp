#include "platform/desktop/taskbar.h"

#include <algorithm>

#include "platform/desktop/desktop.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/session/messages.h"
#include "platform/user/icon.h"
#include "platform/user/look.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/rect.h"
#include "platform/user/system_text.h"
#include "platform/user/window.h"
#include "platform/user/window_internal.h"

namespace win {
namespace {

constexpr int kButtonMaxWidth = 160;
constexpr int kButtonHeight = 22;

// The caption test compares the whole mask, because WS_CAPTION combines two style bits and a
// window with just a border has one of them. A window being destroyed is left out although its
// record still exists.
bool Listed(const Window& w, HWND taskbar) {
  return w.hwnd != taskbar && w.parent == 0 && w.owner == 0 && (w.style & WS_VISIBLE) != 0 &&
         (w.style & WS_CAPTION) == WS_CAPTION && !w.destroying;
}

// The window's class icon at half size (every other pixel) at (x, y).
void PaintSmallIcon(HDC dc, int x, int y, HICON icon) {
  const std::vector<std::uint32_t>* pixels = IconPixels(icon);
  if (pixels == nullptr) return;
  for (int row = 0; row < kIconPixels / 2; ++row) {
    for (int column = 0; column < kIconPixels / 2; ++column) {
      // Takes every second pixel of every second row. With kIconPixels at 32, row 3 and column 5
      // read index 2*3*32 + 2*5 = 202.
      const std::uint32_t p = (*pixels)[static_cast<std::size_t>(2 * row * kIconPixels + 2 * column)];
      // Pixels whose top byte is zero are skipped, so the button face shows through there.
      if ((p >> 24) != 0) SetPixel(dc, x + column, y + row, ColorRefFromPixel(p & kPixelMask));
    }
  }
}

void PaintButton(HDC dc, const RECT& r, const std::string& title, bool pressed, HICON icon) {
  FillSolid(dc, r, pressed ? kLightColor : kFaceColor);
  // The bottom and right edges are drawn after the top and left ones and so own the corners they
  // share. Swapping the two colours makes the button look pushed in.
  FillSolid(dc, {r.left, r.top, r.right, r.top + 1}, pressed ? kFrameColor : kLightColor);
  FillSolid(dc, {r.left, r.top, r.left + 1, r.bottom}, pressed ? kFrameColor : kLightColor);
  FillSolid(dc, {r.left, r.bottom - 1, r.right, r.bottom}, pressed ? kLightColor : kFrameColor);
  FillSolid(dc, {r.right - 1, r.top, r.right, r.bottom}, pressed ? kLightColor : kFrameColor);
  // Keeps a long title off the edges and out of the next button.
  IntersectClipRect(dc, r.left + 3, r.top + 1, r.right - 3, r.bottom - 1);
  int textLeft = r.left + 5;
  if (icon != 0) {
    PaintSmallIcon(dc, r.left + 4, (r.top + r.bottom - kIconPixels / 2) / 2, icon);
    textLeft += kIconPixels / 2 + 3;
  }
  DrawSystemText(dc, textLeft, CentredTextTop(r.top, r.bottom), title, kMenuTextColor);
  // Clipping only ever narrows, so without this reset the next button would be cut to this one's
  // area.
  SelectClipRgn(dc, 0);
}

// Whether the active window is the listed one or a window it owns.
bool ActiveBelongsTo(Session& session, HWND listed) {
  // Starts at the active window and climbs from owner to owner, so an active dialog presses the
  // button of its main window. With no active window the answer is false.
  for (const Window* w = session.Windows().Find(session.Input().active); w != nullptr;
       w = session.Windows().Find(w->owner)) {
    if (w->hwnd == listed) return true;
  }
  return false;
}

void Paint(HWND hwnd) {
  Session& session = CurrentSession();
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  FillSolid(dc, client, kFaceColor);
  FillSolid(dc, {0, 0, client.right, 1}, kLightColor);
  for (const TaskbarButton& b : LayoutTaskbar(session, client.right)) {
    PaintButton(dc, b.rect, GetWindowText(b.window), ActiveBelongsTo(session, b.window), GetClassIcon(b.window));
  }
  EndPaint(hwnd, &ps);
}

// The window a button brings up: the window itself, or while it is disabled
// by a modal window it owns, that modal window.
HWND WindowToActivate(Session& session, HWND listed) {
  if (IsWindowEnabled(listed)) return listed;
  // Stays the answer when no enabled, visible window is found below the listed one.
  HWND found = listed;
  ForEachTopLevelWindow([&](HWND hwnd) {
    // Climbs the whole owner chain, which covers nested modal windows: if a window owns a dialog
    // that owns a message box, the disabled dialog is passed over and the message box is found.
    for (const Window* w = session.Windows().Find(hwnd); w != nullptr; w = session.Windows().Find(w->owner)) {
      if (w->owner == listed && IsWindowEnabled(hwnd) && IsWindowVisible(hwnd)) {
        found = hwnd;
        return false;
      }
    }
    return true;
  });
  return found;
}

LRESULT TaskbarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // A click must not activate the taskbar itself, or the window in use would lose its active
    // state.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_LBUTTONDOWN: {
      RECT client;
      GetClientRect(hwnd, &client);
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      for (const TaskbarButton& b : LayoutTaskbar(CurrentSession(), client.right)) {
        if (!RectContains(b.rect, p)) continue;
        // A minimised window is restored first, even when the window activated next is a modal one
        // it owns.
        if (IsIconic(b.window)) ShowWindow(b.window, SW_RESTORE);
        ActivateWindow(CurrentSession(), WindowToActivate(CurrentSession(), b.window));
      }
      return 0;
    }
    // Swallowed because the default handling would destroy the taskbar.
    case WM_CLOSE: return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

std::vector<TaskbarButton> LayoutTaskbar(Session& session, int taskbarWidth) {
  const HWND taskbar = session.GetDesktop().Taskbar();
  std::vector<HWND> listed;
  // In creation order (handles grow), so buttons keep their places.
  session.Windows().ForEach([&](Window& w) {
    if (Listed(w, taskbar)) listed.push_back(w.hwnd);
  });
  std::sort(listed.begin(), listed.end());
  std::vector<TaskbarButton> buttons;
  // Also protects the division by the number of windows below.
  if (listed.empty()) return buttons;
  const int available = taskbarWidth - 8;
  // The 8 is a margin of 4 at each end. On a strip 1024 wide, 1016 pixels are shared: 3 windows
  // would get 338 each and are held to 160, 10 windows get 101 each.
  const int width = std::min(kButtonMaxWidth, available / static_cast<int>(listed.size()));
  int x = 4;
  for (const HWND hwnd : listed) {
    // The 2 taken off the right is the gap between buttons, so the first one at full width spans 4
    // to 162.
    buttons.push_back({hwnd, {x, 3, x + width - 2, 3 + kButtonHeight}});
    x += width;
  }
  return buttons;
}

HWND CreateTaskbar(Session& session) {
  WNDCLASS wc;
  wc.lpfnWndProc = TaskbarProc;
  wc.lpszClassName = kTaskbarClass;
  session.Classes().Register(wc);
  const int w = session.Options().screenWidth;
  const int h = session.Options().screenHeight;
  const HWND bar = CreateWindowEx(WS_EX_TOPMOST, kTaskbarClass, "", WS_POPUP, 0, h - kTaskbarHeight, w, kTaskbarHeight,
                                  0, 0, session.Instance(), nullptr);
  // Shows the strip without activating it.
  ShowWindow(bar, SW_SHOWNA);
  return bar;
}

}  // namespace win
