/*
 * Runs a one-line text field whose text, selection, scroll offset and blink phase live in an
 * EditState per window. Positions are byte offsets on character boundaries, and Layout turns them
 * into pixels for drawing and mouse hits. User edits go through ReplaceSelection, which also
 * notifies the parent, while caret moves only change the selection. Both end in Refresh, which
 * scrolls the caret into view and invalidates the window for Paint. Text set by the program
 * bypasses the limit and the notification.
 */
#include "platform/controls/edit_control.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/controls/clipboard.h"
#include "platform/controls/control_notify.h"
#include "platform/controls/control_paint.h"
#include "platform/controls/control_state.h"
#include "platform/controls/edit_selection.h"
#include "platform/controls/edit_text.h"
#include "platform/controls/edit_view.h"
#include "platform/gdi/device_context.h"
#include "platform/session/messages.h"
#include "platform/text/code_page_width.h"
#include "platform/user/input_state.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/rect.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

namespace win {
namespace {

constexpr UINT kBlinkTimer = 1;
constexpr int kMargin = 2;  // pixels between the frame and the text

struct EditState {
  EditText edit;                // the text and its limit
  EditSelection selection;      // caret and anchor
  int scroll = 0;               // pixels of text hidden at the left
  bool focused = false;         // has the keyboard focus
  bool caretOn = false;         // blink phase: caret drawn
  bool mouseSelecting = false;  // left button held since a press in the field
};

// x of every character boundary of the text, from its start.
struct LineLayout {
  std::vector<std::size_t> boundaries;  // byte offsets, ascending, 0 and size included
  std::vector<int> edges;               // x of each boundary
  int Width() const { return edges.back(); }
  // Finds the first boundary at or after offset. With boundaries 0, 1, 4 and edges 0, 8, 24,
  // offset 1 gives 8, and anything past 4 gives the full width.
  int XOf(std::size_t offset) const {
    auto at = std::lower_bound(boundaries.begin(), boundaries.end(), offset);
    return at == boundaries.end() ? Width() : edges[static_cast<std::size_t>(at - boundaries.begin())];
  }
};

// Measures character by character: an 8 pixel "a" followed by a three-byte character 16 pixels
// wide gives boundaries 0, 1, 4 and edges 0, 8, 24. Even an empty text has the boundary 0, which
// Width relies on. The result is built anew for each use and is stale once the text changes.
LineLayout Layout(const std::string& text) {
  LineLayout layout;
  std::size_t pos = 0;
  int x = 0;
  layout.boundaries.push_back(0);
  layout.edges.push_back(0);
  while (pos < text.size()) {
    std::size_t next = NextCharBoundary(text, pos);
    x += SystemTextWidth(text.substr(pos, next - pos));
    pos = next;
    layout.boundaries.push_back(pos);
    layout.edges.push_back(x);
  }
  return layout;
}

bool Centred(HWND hwnd) { return (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & ES_CENTER) != 0; }

int VisibleWidth(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  // A client 100 pixels wide leaves 96 for text; a field narrower than its margins counts as 0.
  return std::max(0, RectWidth(client) - 2 * kMargin);
}

// The view's x of the text's start.
int OriginX(HWND hwnd, const EditState& s, const LineLayout& layout) {
  return kMargin + TextOriginX(s.scroll, layout.Width(), VisibleWidth(hwnd), Centred(hwnd));
}

// Has to follow any change of text, caret or size, as the old scroll offset may leave the caret
// out of view.
void Refresh(HWND hwnd, EditState& s) {
  LineLayout layout = Layout(s.edit.text);
  s.scroll = ScrollToShowCaret(s.scroll, layout.XOf(s.selection.caret), layout.Width(), VisibleWidth(hwnd));
  InvalidateRect(hwnd, nullptr, FALSE);
}

// Shows the caret at once and starts a full interval, since setting a timer with the same id
// replaces the running one. That keeps the caret visible while the user types. Without the focus
// no timer is started.
void RestartBlink(HWND hwnd, EditState& s) {
  if (!s.focused) return;
  s.caretOn = true;
  SetTimer(hwnd, kBlinkTimer, kCaretBlinkMs, nullptr);
}

void DrawRun(HDC dc, const std::string& text, const LineLayout& layout, int origin, int top, int height,
             std::size_t from, std::size_t to, bool selected) {
  if (from >= to) return;
  // Both ends come from the layout of the whole line, so neighbouring runs meet without gap or
  // overlap.
  int x = origin + layout.XOf(from);
  if (selected) FillSolid(dc, RECT{x, top, origin + layout.XOf(to), top + height}, kHighlightColor);
  DrawSystemText(dc, x, top, text.substr(from, to - from), selected ? kHighlightTextColor : kFrameColor);
}

void Paint(HWND hwnd, const EditState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  FillSolid(dc, client, kWindowColor);
  // The fill above covers the margins too; from here on the clip keeps scrolled text out of them.
  IntersectClipRect(dc, kMargin, 0, client.right - kMargin, client.bottom);
  const std::string& text = s.edit.text;
  LineLayout layout = Layout(text);
  int origin = OriginX(hwnd, s, layout);
  int height = SystemTextHeight();
  int top = (RectHeight(client) - height) / 2;
  // A selection is kept while the focus is elsewhere, but not highlighted.
  bool showSelection = s.focused && HasSelection(s.selection);
  // Splits the line into three runs: with bytes 1 to 3 of "hello" selected they are 0-1, 1-3 and
  // 3-5. With nothing to highlight, both ends are the text size, so the first run draws everything
  // and the other two are empty.
  std::size_t start = showSelection ? SelectionStart(s.selection) : text.size();
  std::size_t end = showSelection ? SelectionEnd(s.selection) : text.size();
  DrawRun(dc, text, layout, origin, top, height, 0, start, false);
  DrawRun(dc, text, layout, origin, top, height, start, end, true);
  DrawRun(dc, text, layout, origin, top, height, end, text.size(), false);
  if (s.focused && s.caretOn) {
    int x = origin + layout.XOf(s.selection.caret);
    FillSolid(dc, RECT{x, top, x + 1, top + height}, kFrameColor);
  }
  EndPaint(hwnd, &ps);
}

// Replaces the selection with text typed, pasted or deleted by the user.
void ReplaceSelection(HWND hwnd, EditState& s, std::string_view insertion) {
  std::size_t start = SelectionStart(s.selection);
  std::size_t end = SelectionEnd(s.selection);
  if (start == end && insertion.empty()) return;
  // A copy, because ReplaceEditText changes the text in place.
  std::string before = s.edit.text;
  std::size_t inserted = ReplaceEditText(s.edit, start, end, insertion);
  // The limit may cut the insertion short, so the caret goes by what was really inserted: starting
  // at 3 with 2 of 4 bytes accepted, it lands on 5.
  PlaceCaret(s.selection, start + inserted, false);
  RestartBlink(hwnd, s);
  Refresh(hwnd, s);
  // Comes last, when text and selection agree again, so the parent can read the new contents.
  // Comparing the text keeps it quiet when "a" is replaced by "a" or the limit refuses everything.
  if (s.edit.text != before) NotifyParentCommand(hwnd, EN_CHANGE);
}

// With no selection it first selects the neighbouring character, then deletes like any selection.
// Backspace at offset 4 behind a three-byte character sets the anchor to 1, so all three bytes go.
void DeleteBeside(HWND hwnd, EditState& s, bool forward) {
  if (!HasSelection(s.selection)) {
    const std::string& text = s.edit.text;
    std::size_t caret = s.selection.caret;
    s.selection.anchor = forward ? NextCharBoundary(text, caret) : PreviousCharBoundary(text, caret);
  }
  ReplaceSelection(hwnd, s, "");
}

std::string SelectedText(const EditState& s) {
  return s.edit.text.substr(SelectionStart(s.selection), SelectionEnd(s.selection) - SelectionStart(s.selection));
}

void Copy(const EditState& s) {
  // Without a selection the clipboard keeps what it had.
  if (HasSelection(s.selection)) SetClipboardText(SelectedText(s));
}

// GetKeyState sets the top bit while the key is down, which makes the result negative.
bool KeyHeld(UINT key) { return GetKeyState(static_cast<int>(key)) < 0; }

void Move(HWND hwnd, EditState& s, CaretMove move) {
  MoveCaret(s.selection, s.edit.text, move, KeyHeld(VK_SHIFT));
  RestartBlink(hwnd, s);
  Refresh(hwnd, s);
}

bool OnControlKey(HWND hwnd, EditState& s, WPARAM key) {
  switch (key) {
    case 'C':
    case VK_INSERT: Copy(s); return true;
    case 'X':
      // The copy must come before the deletion; without a selection both do nothing.
      Copy(s);
      ReplaceSelection(hwnd, s, "");
      return true;
    case 'V': ReplaceSelection(hwnd, s, GetClipboardText()); return true;
    case 'A':
      // The caret goes to the end and the anchor to 0, so a long text scrolls to its end.
      s.selection = {s.edit.text.size(), 0};
      Refresh(hwnd, s);
      return true;
    default: return false;
  }
}

bool OnKeyDown(HWND hwnd, EditState& s, WPARAM key) {
  // A combination OnControlKey doesn't know falls through, so Ctrl+Left moves the caret as Left
  // does.
  if (KeyHeld(VK_CONTROL) && OnControlKey(hwnd, s, key)) return true;
  bool shift = KeyHeld(VK_SHIFT);
  switch (key) {
    case VK_LEFT: Move(hwnd, s, CaretMove::Left); return true;
    case VK_RIGHT: Move(hwnd, s, CaretMove::Right); return true;
    case VK_HOME: Move(hwnd, s, CaretMove::Home); return true;
    case VK_END: Move(hwnd, s, CaretMove::End); return true;
    case VK_BACK: DeleteBeside(hwnd, s, false); return true;
    case VK_DELETE:
      if (!shift) {
        DeleteBeside(hwnd, s, true);
        return true;
      }
      Copy(s);
      ReplaceSelection(hwnd, s, "");
      return true;
    case VK_INSERT:
      if (shift) ReplaceSelection(hwnd, s, GetClipboardText());
      // Insert without Shift or Ctrl is left to the default procedure.
      return shift;
    default: return false;
  }
}

void OnChar(HWND hwnd, EditState& s, WPARAM codePoint) {
  // Backspace also arrives as character 0x08 after OnKeyDown has handled the key, so control
  // characters are dropped here. Space, 0x20, is the lowest one accepted.
  if (codePoint < 0x20 || codePoint == 0x7F || codePoint > 0x10FFFF) return;
  std::string utf8 = Utf8Of(static_cast<char32_t>(codePoint));
  // A surrogate gives an empty string, and passing that on would delete the selection.
  if (!utf8.empty()) ReplaceSelection(hwnd, s, utf8);
}

std::size_t OffsetAtClientX(HWND hwnd, const EditState& s, int x) {
  LineLayout layout = Layout(s.edit.text);
  // Takes client x to text x first: with the origin at 2, x 20 becomes 18, and among edges 0, 8,
  // 24 the nearest is 24.
  return OffsetNearestX(layout.edges, layout.boundaries, x - OriginX(hwnd, s, layout));
}

void OnButtonDown(HWND hwnd, EditState& s, LPARAM lParam) {
  // Focus comes first, since RestartBlink below does nothing until WM_SETFOCUS has set the focused
  // flag.
  if (GetFocus() != hwnd) SetFocus(hwnd);
  SetCapture(hwnd);
  s.mouseSelecting = true;
  PlaceCaret(s.selection, OffsetAtClientX(hwnd, s, GET_X_LPARAM(lParam)), KeyHeld(VK_SHIFT));
  RestartBlink(hwnd, s);
  Refresh(hwnd, s);
}

void OnMouseMove(HWND hwnd, EditState& s, LPARAM lParam) {
  if (!s.mouseSelecting) return;
  std::size_t caret = OffsetAtClientX(hwnd, s, GET_X_LPARAM(lParam));
  if (caret == s.selection.caret) return;
  // Only the caret follows the pointer and the anchor stays at the press. Dragging past the edge
  // scrolls the line, because Refresh keeps the caret in view.
  PlaceCaret(s.selection, caret, true);
  Refresh(hwnd, s);
}

void OnButtonUp(HWND hwnd, EditState& s) {
  if (!s.mouseSelecting) return;
  s.mouseSelecting = false;
  if (GetCapture() == hwnd) ReleaseCapture();
}

void OnFocus(HWND hwnd, EditState& s, bool focused) {
  // Set before RestartBlink, which tests it.
  s.focused = focused;
  if (focused) {
    RestartBlink(hwnd, s);
  } else {
    s.caretOn = false;
    KillTimer(hwnd, kBlinkTimer);
  }
  // Gaining or losing the focus also shows or hides the selection highlight.
  InvalidateRect(hwnd, nullptr, FALSE);
}

// Character index <-> byte offset, for EM_GETSEL and EM_SETSEL.
std::size_t CharactersBefore(const std::string& text, std::size_t offset) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < offset; pos = NextCharBoundary(text, pos)) ++count;
  return count;
}

std::size_t OffsetOfCharacter(const std::string& text, long index) {
  // A negative index means the end, so EM_SETSEL with 0 and -1 selects everything. An index past
  // the last character also ends there: 99 in "abc" gives 3.
  if (index < 0) return text.size();
  std::size_t pos = 0;
  for (long i = 0; i < index && pos < text.size(); ++i) pos = NextCharBoundary(text, pos);
  return pos;
}

LRESULT OnSetText(HWND hwnd, EditState& s, LPARAM lParam) {
  const char* text = reinterpret_cast<const char*>(lParam);
  s.edit.text = SingleLinePart(text != nullptr ? text : "");
  // Old offsets could lie beyond the new text or inside one of its characters.
  s.selection = {};
  s.scroll = 0;
  Refresh(hwnd, s);
  return TRUE;
}

// Copies at most size - 1 bytes, never part of a character.
LRESULT OnGetText(const EditState& s, WPARAM size, LPARAM lParam) {
  char* buffer = reinterpret_cast<char*>(lParam);
  if (buffer == nullptr || size == 0) return 0;
  const std::string& text = s.edit.text;
  // Leaves room for the terminator, then steps back while the first byte left out continues a
  // character. For "a" and a three-byte character in a 4 byte buffer, the count goes 3, 2, 1 and
  // only "a" is copied.
  std::size_t count = std::min<std::size_t>(text.size(), size - 1);
  while (count > 0 && count < text.size() && (static_cast<unsigned char>(text[count]) & 0xC0) == 0x80) --count;
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return static_cast<LRESULT>(count);
}

LRESULT OnEditMessage(HWND hwnd, EditState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Applies to later insertions; text already longer is not cut here.
    case EM_LIMITTEXT: s.edit.limit = wParam == 0 ? kLargestEditLimit : wParam; return 0;
    case EM_GETSEL:
      // Start goes in the low word and end in the high word, each limited to 16 bits.
      return static_cast<LRESULT>(
          MAKELONG(static_cast<WORD>(CharactersBefore(s.edit.text, SelectionStart(s.selection))),
                   static_cast<WORD>(CharactersBefore(s.edit.text, SelectionEnd(s.selection)))));
    case EM_SETSEL:
      // The caret takes the end position, so Refresh scrolls to that end of the selection.
      s.selection.anchor = OffsetOfCharacter(s.edit.text, static_cast<std::intptr_t>(wParam));
      s.selection.caret = OffsetOfCharacter(s.edit.text, lParam);
      Refresh(hwnd, s);
      return 0;
  }
  return 0;
}

void OnCreate(HWND hwnd, EditState& s, LPARAM lParam) {
  const CREATESTRUCT* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
  // The window's creation name becomes the first text, reduced to a single line.
  if (create != nullptr && create->lpszName != nullptr) s.edit.text = SingleLinePart(create->lpszName);
  Refresh(hwnd, s);
}

}  // namespace

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  EditState* s = ControlStateFor<EditState>(hwnd, message);
  if (s == nullptr) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_CREATE: OnCreate(hwnd, *s, lParam); return 0;
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: Refresh(hwnd, *s); return 0;
    case WM_SETTEXT: return OnSetText(hwnd, *s, lParam);
    case WM_GETTEXT: return OnGetText(*s, wParam, lParam);
    // Counted in bytes, unlike the character positions of EM_GETSEL.
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(s->edit.text.size());
    case EM_GETSEL:
    case EM_SETSEL:
    case EM_LIMITTEXT: return OnEditMessage(hwnd, *s, message, wParam, lParam);
    case WM_CHAR: OnChar(hwnd, *s, wParam); return 0;
    case WM_KEYDOWN:
      if (OnKeyDown(hwnd, *s, wParam)) return 0;
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnButtonDown(hwnd, *s, lParam); return 0;
    case WM_MOUSEMOVE: OnMouseMove(hwnd, *s, lParam); return 0;
    case WM_LBUTTONUP: OnButtonUp(hwnd, *s); return 0;
    // Losing the capture ends the drag but keeps what was selected.
    case WM_CAPTURECHANGED: s->mouseSelecting = false; return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: OnFocus(hwnd, *s, message == WM_SETFOCUS); return 0;
    case WM_TIMER:
      if (wParam == kBlinkTimer) {
        s->caretOn = !s->caretOn;
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case WM_NCDESTROY: DetachControlState<EditState>(hwnd); break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace win
