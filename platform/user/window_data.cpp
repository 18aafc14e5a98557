/*
 * Answers queries about windows and changes what the session keeps for them: class, text, parent
 * links, style words, extra bytes and user data. A call that takes a handle resolves it with
 * WindowOf, and an unknown handle gives 0, FALSE or an empty string. Class names and titles of
 * another process's windows come from the session link instead. Text of a local window travels by
 * message, so its window procedure has the last word on it. The local enumerations run caller code
 * that may create or destroy windows, so they walk copied handle lists and look handles up again.
 */
#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/session/messages.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "platform/user/window_internal.h"

namespace win {
namespace {

// The sign is tested before the cast, because a negative index would wrap to a huge unsigned
// number. With 8 extra bytes, a four-byte value fits at index 4 (4 + 4 <= 8) but not at 5.
bool ExtraInRange(const Window& w, int index, std::size_t bytes) {
  return index >= 0 && static_cast<std::size_t>(index) + bytes <= w.extra.size();
}

}  // namespace

int CopyWindowText(const std::string& text, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  // One byte is kept for the terminator. The loop then backs up while the first byte left out is a
  // UTF-8 continuation byte (10xxxxxx). For a text of bytes 61 C3 A9 and size 3, n starts at 2,
  // text[2] is A9, and n drops to 1.
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
  while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

ATOM RegisterClass(const WNDCLASS* wc) { return wc == nullptr ? 0 : CurrentSession().Classes().Register(*wc); }

BOOL UnregisterClass(const char* className, HINSTANCE) {
  return className != nullptr && CurrentSession().Classes().Unregister(className) ? TRUE : FALSE;
}

BOOL GetClassInfo(HINSTANCE, const char* className, WNDCLASS* out) {
  if (className == nullptr) return FALSE;
  const WNDCLASS* cls = CurrentSession().Classes().Find(className);
  if (cls == nullptr) return FALSE;
  // A null out turns the call into a plain test of whether the class exists.
  if (out != nullptr) *out = *cls;
  return TRUE;
}

namespace {

// A window of another process of the session, as the host describes it.
std::optional<SessionWindowInfo> RemoteWindow(HWND hwnd) {
  // The link is asked only about handles this session does not know, so a local window is answered
  // from its own record even in a joined session.
  SessionLink* link = JoinedLink();
  if (link == nullptr || hwnd == 0 || WindowOf(hwnd) != nullptr) return std::nullopt;
  return link->WindowInfo(hwnd);
}

}  // namespace

int GetClassName(HWND hwnd, char* buffer, int size) {
  if (const auto remote = RemoteWindow(hwnd)) return CopyWindowText(remote->className, buffer, size);
  const Window* w = WindowOf(hwnd);
  return w == nullptr ? 0 : CopyWindowText(w->className, buffer, size);
}

std::string GetClassName(HWND hwnd) {
  if (const auto remote = RemoteWindow(hwnd)) return remote->className;
  const Window* w = WindowOf(hwnd);
  return w == nullptr ? std::string() : w->className;
}

BOOL SetWindowText(HWND hwnd, const char* text) {
  if (WindowOf(hwnd) == nullptr && !RemoteWindow(hwnd)) return FALSE;
  // Null text is sent as an empty string. The result is the window procedure's answer to
  // WM_SETTEXT, so a procedure that returns 0 makes the call fail.
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : "")) != 0 ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, char* buffer, int size) {
  if (const auto remote = RemoteWindow(hwnd))
    return buffer == nullptr ? 0 : CopyWindowText(remote->title, buffer, size);
  if (WindowOf(hwnd) == nullptr || buffer == nullptr || size <= 0) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
  if (const auto remote = RemoteWindow(hwnd)) return static_cast<int>(remote->title.size());
  if (WindowOf(hwnd) == nullptr) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

std::string GetWindowText(HWND hwnd) {
  const int length = GetWindowTextLength(hwnd);
  if (length <= 0) return {};
  // The size passed to GetWindowText includes the terminator: a length of 5 needs 6 bytes. The
  // resize afterwards drops the terminator and whatever was not filled, since the text may have
  // changed between the two messages.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int copied = GetWindowText(hwnd, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

HWND GetParent(HWND hwnd) {
  const Window* w = WindowOf(hwnd);
  if (w == nullptr) return 0;
  // A child answers with its parent, a top-level window with its owner, or 0 when it has neither.
  return w->parent != 0 ? w->parent : w->owner;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  const Window* w = WindowOf(hwnd);
  if (w == nullptr || relation != GW_OWNER) return 0;
  return w->owner;
}

int GetDlgCtrlID(HWND hwnd) {
  const Window* w = WindowOf(hwnd);
  return w == nullptr || w->parent == 0 ? 0 : w->id;
}

HWND GetDlgItem(HWND parent, int id) {
  const Window* p = WindowOf(parent);
  if (p == nullptr) return 0;
  // Only direct children are searched, bottom of the z-order first, so of two children with the
  // same id the lower one is returned.
  for (const HWND child : p->children) {
    const Window* c = WindowOf(child);
    if (c != nullptr && c->id == id) return child;
  }
  return 0;
}

BOOL IsChild(HWND parent, HWND hwnd) {
  // The walk compares parents only, so a window is not its own child, and owner links do not
  // count.
  for (const Window* w = WindowOf(hwnd); w != nullptr && w->parent != 0; w = WindowOf(w->parent)) {
    if (w->parent == parent) return TRUE;
  }
  return FALSE;
}

LONG GetWindowLong(HWND hwnd, int index) {
  const Window* w = WindowOf(hwnd);
  if (w == nullptr) return 0;
  switch (index) {
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWL_ID: return w->id;
    case GWL_HINSTANCE: return w->instance;
    case GWL_HWNDPARENT: return GetParent(hwnd);
    default: break;
  }
  // An index without a case above ends here; a negative one fails the range check and reads as 0.
  if (!ExtraInRange(*w, index, sizeof(LONG))) return 0;
  LONG value = 0;
  // Copied bytewise because the index need not be aligned for a LONG.
  std::memcpy(&value, w->extra.data() + index, sizeof(value));
  return value;
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  Window* w = WindowOf(hwnd);
  if (w == nullptr) return 0;
  const LONG previous = GetWindowLong(hwnd, index);
  switch (index) {
    case GWL_STYLE:
      w->style = static_cast<DWORD>(value);
      // The style decides the frame, so the client rectangle must be recomputed before anyone
      // reads it again, and the frame is marked for redrawing.
      UpdateNonClientGeometry(CurrentSession(), *w);
      w->nonClientDirty = true;
      return previous;
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); return previous;
    case GWL_ID: w->id = value; return previous;
    default: break;
  }
  if (!ExtraInRange(*w, index, sizeof(LONG))) return 0;
  std::memcpy(w->extra.data() + index, &value, sizeof(value));
  return previous;
}

WORD GetWindowWord(HWND hwnd, int index) {
  const Window* w = WindowOf(hwnd);
  if (w == nullptr || !ExtraInRange(*w, index, sizeof(WORD))) return 0;
  WORD value = 0;
  std::memcpy(&value, w->extra.data() + index, sizeof(value));
  return value;
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
  Window* w = WindowOf(hwnd);
  if (w == nullptr || !ExtraInRange(*w, index, sizeof(WORD))) return 0;
  const WORD previous = GetWindowWord(hwnd, index);
  std::memcpy(w->extra.data() + index, &value, sizeof(value));
  return previous;
}

LPARAM GetWindowLongPtr(HWND hwnd, int index) {
  const Window* w = WindowOf(hwnd);
  if (w == nullptr) return 0;
  if (index == GWLP_USERDATA) return w->userData;
  if (index == GWL_WNDPROC) return reinterpret_cast<LPARAM>(w->proc);
  return GetWindowLong(hwnd, index);
}

LPARAM SetWindowLongPtr(HWND hwnd, int index, LPARAM value) {
  Window* w = WindowOf(hwnd);
  if (w == nullptr) return 0;
  const LPARAM previous = GetWindowLongPtr(hwnd, index);
  if (index == GWLP_USERDATA) {
    w->userData = value;
  } else if (index == GWL_WNDPROC) {
    // A zero procedure is ignored, so the window keeps the one it has. SetWindowLong has no case
    // for this index, so the replacement happens only here.
    if (value != 0) w->proc = reinterpret_cast<WNDPROC>(value);
  } else {
    // Narrowed to a LONG: only the user data and procedure slots hold a full pointer-sized value.
    SetWindowLong(hwnd, index, static_cast<LONG>(value));
  }
  return previous;
}

void ForEachTopLevelWindow(const std::function<bool(HWND)>& visit) {
  Session& session = CurrentSession();
  // A copy: the visitor may create or destroy windows.
  const std::vector<HWND> order = session.Windows().TopLevel();
  // The list is bottom first, so walking it backwards visits the topmost window first. Handles
  // destroyed by an earlier visit are skipped, and windows created meanwhile are not visited.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (session.Windows().Find(*it) != nullptr && !visit(*it)) return;
  }
}

HWND FindWindow(const char* className, const char* title) {
  // In a joined session the link does the whole search, and the loop below is not used.
  if (SessionLink* link = JoinedLink()) return link->FindWindow(className, title);
  HWND found = 0;
  // Class names compare without regard to case, titles exactly; a null argument matches any
  // window. The topmost match wins.
  const std::string wanted = className != nullptr ? FoldCase(className) : std::string();
  ForEachTopLevelWindow([&](HWND hwnd) {
    const Window* w = WindowOf(hwnd);
    if (className != nullptr && FoldCase(w->className) != wanted) return true;
    if (title != nullptr && w->text != title) return true;
    found = hwnd;
    return false;
  });
  return found;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  if (proc == nullptr) return FALSE;
  if (SessionLink* link = JoinedLink()) {
    for (const SessionWindowInfo& info : link->TopLevelWindows()) {
      if (proc(info.hwnd, lParam) == FALSE) break;
    }
    return TRUE;
  }
  ForEachTopLevelWindow([&](HWND hwnd) { return proc(hwnd, lParam) != FALSE; });
  // TRUE also when the callback stopped the walk early; FALSE is kept for a null callback.
  return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  const Window* p = WindowOf(parent);
  if (p == nullptr || proc == nullptr) return FALSE;
  std::vector<HWND> pending(p->children.begin(), p->children.end());
  // The list grows while it is walked, which gives breadth-first order: children A and B, where A
  // has a child A1, are visited as A, B, A1. An index is used because the insert may move the
  // elements.
  for (std::size_t i = 0; i < pending.size(); ++i) {
    const Window* c = WindowOf(pending[i]);
    if (c == nullptr) continue;
    if (proc(pending[i], lParam) == FALSE) return TRUE;
    // Looked up again because the callback may have destroyed the window; its children are read
    // only after the callback has returned.
    if (const Window* again = WindowOf(pending[i])) {
      pending.insert(pending.end(), again->children.begin(), again->children.end());
    }
  }
  return TRUE;
}

}  // namespace win
