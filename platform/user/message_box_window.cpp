#include "platform/user/message_box_window.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "platform/gdi/surface.h"
#include "platform/kernel/message_box.h"
#include "platform/kernel/translation.h"
#include "platform/session/messages.h"
#include "platform/text/code_page_width.h"
#include "platform/user/input_state.h"
#include "platform/user/look.h"
#include "platform/user/message_loop.h"
#include "platform/user/modal_loop.h"
#include "platform/user/non_client_geometry.h"
#include "platform/user/paint.h"
#include "platform/user/rect.h"
#include "platform/user/system_text.h"
#include "platform/user/window.h"
#include "platform/user/window_internal.h"

namespace win {
namespace {

constexpr int kMargin = 16;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 12;
constexpr DWORD kBoxStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Both indexes refer to layout.buttons, which is never empty because ButtonsFor gives at least one
// button; -1 in pressed means none.
struct BoxState {
  MessageBoxLayout layout;
  int focused = 0;   // index of the button with the focus
  int pressed = -1;  // button held down with the mouse
  int cancelAnswer = IDOK;
};

// Null until ModalMessageBox has stored the pointer, so messages that arrive during CreateWindowEx
// find no state.
BoxState* StateOf(HWND hwnd) { return reinterpret_cast<BoxState*>(GetWindowLongPtr(hwnd, GWLP_USERDATA)); }

// Starts with one empty line, so empty text still takes up one line. Carriage returns are dropped:
// "a\r\nb\n" gives "a", "b" and a last empty line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines{""};
  for (const char c : text) {
    if (c == '\n') {
      lines.emplace_back();
    } else if (c != '\r') {
      lines.back() += c;
    }
  }
  return lines;
}

// Bytes of the longest start of text no wider than maxWidth, cut after its
// last '/' or blank where it has one; at least one whole character.
std::size_t WrapPoint(std::string_view text, int maxWidth, int (*textWidth)(const std::string&)) {
  std::size_t fit = 0;
  std::size_t afterBreak = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t next = pos;
    DecodeUtf8(text, next);
    if (fit > 0 && textWidth(std::string(text.substr(0, next))) > maxWidth) break;
    fit = next;
    if (text[pos] == '/' || text[pos] == ' ') afterBreak = next;
    pos = next;
  }
  return afterBreak > 0 ? afterBreak : fit;
}

// The line in pieces no wider than maxWidth (a piece of one character may be).
std::vector<std::string> WrapLine(std::string_view line, int maxWidth, int (*textWidth)(const std::string&)) {
  std::vector<std::string> pieces;
  while (textWidth(std::string(line)) > maxWidth) {
    const std::size_t cut = WrapPoint(line, maxWidth, textWidth);
    pieces.emplace_back(line.substr(0, cut));
    line.remove_prefix(cut);
  }
  if (!line.empty() || pieces.empty()) pieces.emplace_back(line);
  return pieces;
}

std::vector<std::pair<int, std::string>> ButtonsFor(UINT type) {
  switch (type & 0x0F) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, Tr("キャンセル")}};
    case MB_YESNO: return {{IDYES, Tr("はい(Y)")}, {IDNO, Tr("いいえ(N)")}};
    default: return {{IDOK, "OK"}};
  }
}

// Must cover the same types as ButtonsFor, so that the cancel answer is one that the box offers.
int CancelAnswerFor(UINT type) {
  switch (type & 0x0F) {
    case MB_OKCANCEL: return IDCANCEL;
    case MB_YESNO: return IDNO;
    default: return IDOK;
  }
}

void PaintButton(HDC dc, const MessageBoxButton& b, bool focused, bool pressed) {
  FillSolid(dc, b.rect, kFaceColor);
  FrameSolid(dc, b.rect, kFrameColor);
  const RECT inner{b.rect.left + 1, b.rect.top + 1, b.rect.right - 1, b.rect.bottom - 1};
  if (focused) FrameSolid(dc, inner, kFrameColor);
  const COLORREF light = pressed ? kShadowColor : kLightColor;
  // One-pixel strips along the top and left, one pixel inside inner so that they leave the focus
  // frame intact. A pressed button darkens them and shifts its label by one pixel right and down.
  FillSolid(dc, {inner.left + 1, inner.top + 1, inner.right - 1, inner.top + 2}, light);
  FillSolid(dc, {inner.left + 1, inner.top + 1, inner.left + 2, inner.bottom - 1}, light);
  const int offset = pressed ? 1 : 0;
  const int x = (b.rect.left + b.rect.right - SystemTextWidth(b.label)) / 2 + offset;
  DrawSystemText(dc, x, CentredTextTop(b.rect.top, b.rect.bottom) + offset, b.label, kMenuTextColor);
}

void Paint(HWND hwnd, const BoxState& state) {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(hwnd, &ps);
  const int lineHeight = SystemTextHeight();
  for (std::size_t i = 0; i < state.layout.lines.size(); ++i) {
    DrawSystemText(dc, state.layout.textOrigin.x, state.layout.textOrigin.y + static_cast<int>(i) * lineHeight,
                   state.layout.lines[i], kMenuTextColor);
  }
  for (std::size_t i = 0; i < state.layout.buttons.size(); ++i) {
    PaintButton(dc, state.layout.buttons[i], static_cast<int>(i) == state.focused,
                static_cast<int>(i) == state.pressed);
  }
  EndPaint(hwnd, &ps);
}

// Gives -1 between and outside the buttons. While the mouse is captured the point can lie outside
// the client area, with negative coordinates.
int ButtonAt(const BoxState& state, LPARAM lParam) {
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  for (std::size_t i = 0; i < state.layout.buttons.size(); ++i) {
    if (RectContains(state.layout.buttons[i].rect, p)) return static_cast<int>(i);
  }
  return -1;
}

LRESULT Key(HWND hwnd, BoxState& state, WPARAM key) {
  const int count = static_cast<int>(state.layout.buttons.size());
  switch (key) {
    case VK_RETURN:
    case VK_SPACE: EndModalLoop(hwnd, state.layout.buttons[static_cast<std::size_t>(state.focused)].answer); break;
    case VK_ESCAPE: EndModalLoop(hwnd, state.cancelAnswer); break;
    case VK_TAB:
    case VK_RIGHT:
      state.focused = (state.focused + 1) % count;
      InvalidateRect(hwnd, nullptr, TRUE);
      break;
    case VK_LEFT:
      // Adding count before subtracting keeps the left operand from going negative: with two
      // buttons, focus 0 gives (0 + 2 - 1) % 2 = 1. A single button keeps the focus.
      state.focused = (state.focused + count - 1) % count;
      InvalidateRect(hwnd, nullptr, TRUE);
      break;
    default: break;
  }
  return 0;
}

LRESULT MessageBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  BoxState* state = StateOf(hwnd);
  // Creation messages come before the state is attached and need the default handling.
  if (state == nullptr) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: Paint(hwnd, *state); return 0;
    case WM_KEYDOWN: return Key(hwnd, *state, wParam);
    case WM_LBUTTONDOWN:
      state->pressed = ButtonAt(*state, lParam);
      if (state->pressed >= 0) {
        state->focused = state->pressed;
        // The capture brings the release here even when the pointer has left the box; without it
        // the button could stay drawn as pressed.
        SetCapture(hwnd);
      }
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_LBUTTONUP: {
      // Kept in a local because the field is reset before the test below. The answer counts only
      // if the release hits the button that was pressed, so sliding off it abandons the click.
      const int pressed = state->pressed;
      state->pressed = -1;
      if (GetCapture() == hwnd) ReleaseCapture();
      InvalidateRect(hwnd, nullptr, TRUE);
      if (pressed >= 0 && ButtonAt(*state, lParam) == pressed) {
        EndModalLoop(hwnd, state->layout.buttons[static_cast<std::size_t>(pressed)].answer);
      }
      return 0;
    }
    // Ends the loop instead of letting the default handling destroy the window; ModalMessageBox
    // destroys it once the loop has returned.
    case WM_CLOSE: EndModalLoop(hwnd, state->cancelAnswer); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

RECT CentredOver(Session& session, HWND owner, int width, int height) {
  RECT area{0, 0, session.Options().screenWidth, session.Options().screenHeight};
  // A hidden owner is treated like none, and the box is centred on the screen.
  if (owner != 0 && IsWindowVisible(owner)) GetWindowRect(owner, &area);
  int x = (area.left + area.right - width) / 2;
  int y = (area.top + area.bottom - height) / 2;
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires; a box
  // wider than the screen starts at 0. On a 640 wide screen, a 300 wide box over an owner from 500
  // to 700 gets x = 450, clamped to 340.
  x = std::clamp(x, 0, std::max(0, session.Options().screenWidth - width));
  y = std::clamp(y, 0, std::max(0, session.Options().screenHeight - height));
  return {x, y, x + width, y + height};
}

}  // namespace

int MessageBoxLineLimit(const Session& session) {
  const NonClientInsets insets = NonClientInsetsFor(kBoxStyle, 0, false, session.Metrics());
  return session.Options().screenWidth - insets.left - insets.right - 2 * kMargin;
}

MessageBoxLayout LayoutMessageBox(const std::string& text, UINT type, int lineHeight,
                                  int (*textWidth)(const std::string&), int maxLineWidth) {
  MessageBoxLayout layout;
  for (const std::string& line : SplitLines(text)) {
    for (std::string& piece : WrapLine(line, maxLineWidth, textWidth)) layout.lines.push_back(std::move(piece));
  }
  int textW = 0;
  for (const std::string& line : layout.lines) textW = std::max(textW, textWidth(line));
  const auto buttons = ButtonsFor(type);
  const int count = static_cast<int>(buttons.size());
  const int buttonsW = count * kButtonWidth + (count - 1) * kButtonGap;
  const int width = std::max({textW + 2 * kMargin, buttonsW + 2 * kMargin, 160});
  const int textH = static_cast<int>(layout.lines.size()) * lineHeight;
  layout.textOrigin = {kMargin, kMargin};
  const int buttonTop = kMargin + textH + kMargin;
  int x = (width - buttonsW) / 2;
  for (const auto& [answer, label] : buttons) {
    layout.buttons.push_back({{x, buttonTop, x + kButtonWidth, buttonTop + kButtonHeight}, answer, label});
    x += kButtonWidth + kButtonGap;
  }
  layout.client = {width, buttonTop + kButtonHeight + kMargin};
  return layout;
}

// Has to run for a session before ModalMessageBox, which creates its window by this class name.
void RegisterMessageBoxClass(Session& session) {
  WNDCLASS wc;
  wc.lpfnWndProc = MessageBoxProc;
  wc.lpszClassName = kMessageBoxClass;
  wc.hbrBackground = 0;
  session.Classes().Register(wc);
}

int ModalMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  Session& session = CurrentSession();
  auto state = std::make_unique<BoxState>();
  state->layout = LayoutMessageBox(text != nullptr ? text : "", type, SystemTextHeight(), SystemTextWidth,
                                   MessageBoxLineLimit(session));
  state->cancelAnswer = CancelAnswerFor(type);
  const NonClientInsets insets = NonClientInsetsFor(kBoxStyle, 0, false, session.Metrics());
  const int width = state->layout.client.cx + insets.left + insets.right;
  const int height = state->layout.client.cy + insets.top + insets.bottom;
  const HWND top =
      owner != 0 && session.Windows().TopLevelOf(owner) != nullptr ? session.Windows().TopLevelOf(owner)->hwnd : 0;
  const RECT r = CentredOver(session, top, width, height);
  const HWND box = CreateWindowEx(0, kMessageBoxClass, caption != nullptr ? caption : "", kBoxStyle, r.left, r.top,
                                  width, height, top, 0, session.Instance(), nullptr);
  if (box == 0) return 0;
  SetWindowLongPtr(box, GWLP_USERDATA, reinterpret_cast<LPARAM>(state.get()));
  ShowWindow(box, SW_SHOW);
  const int result = RunModalLoop(box, top);
  DestroyWindow(box);
  return result < 0 ? state->cancelAnswer : result;
}

}  // namespace win
