/*
 * Creates and destroys windows and resolves handles to their records. Creation adds the record to
 * the session's tree before sending the first message, so the window procedure can already use its
 * handle; a refusal goes through the ordinary destruction path. Destruction recurses through owned
 * windows and children, clears what the session still holds about each, then exposes the parent's
 * area or activates another window. Messages sent on the way may themselves destroy windows, which
 * is why handles are looked up again after several of them.
 */
#include <algorithm>

#include "platform/session/messages.h"
#include "platform/user/input_state.h"
#include "platform/user/menu.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "platform/user/window_internal.h"

namespace win {
namespace {

// Default placement of top-level windows: cascading from the top-left, three
// quarters of the screen large.
RECT DefaultRect(Session& session, int x, int y, int width, int height) {
  const int w = session.Options().screenWidth;
  const int h = session.Options().screenHeight;
  // The cascade wraps after eight windows. On a 1024x768 screen with two top-level windows
  // present, step is 52, so full defaults give position (76, 76) and size 768x576. x alone decides
  // whether y is replaced, and width whether height is.
  const int step = 26 * static_cast<int>(session.Windows().TopLevel().size() % 8);
  if (x == CW_USEDEFAULT) {
    x = 24 + step;
    y = 24 + step;
  }
  if (width == CW_USEDEFAULT) {
    width = w * 3 / 4;
    height = h * 3 / 4;
  }
  return {x, y, x + std::max(width, 0), y + std::max(height, 0)};
}

// An owner is stored as a top-level window, so a child passed as hwndParent is replaced by the
// top-level window it belongs to.
HWND ResolveOwner(Session& session, HWND hwndParent) {
  Window* owner = session.Windows().TopLevelOf(hwndParent);
  return owner != nullptr ? owner->hwnd : 0;
}

std::unique_ptr<Window> MakeWindowRecord(Session& session, const WNDCLASS& cls, const char* className, DWORD exStyle,
                                         const char* title, DWORD style, HWND hwndParent, HMENU hMenu,
                                         HINSTANCE instance) {
  auto window = std::make_unique<Window>();
  window->cls = cls;
  window->className = className;
  window->proc = cls.lpfnWndProc;
  window->style = style;
  window->exStyle = exStyle;
  window->text = title != nullptr ? title : "";
  window->instance = instance;
  window->extra.assign(static_cast<std::size_t>(cls.cbWndExtra), 0);
  if ((style & WS_CHILD) != 0) {
    window->parent = hwndParent;
    window->id = hMenu;
  } else {
    window->owner = ResolveOwner(session, hwndParent);
    window->menu = hMenu != 0 ? hMenu : (cls.lpszMenuName != nullptr ? LoadMenu(instance, cls.lpszMenuName) : 0);
  }
  return window;
}

// Destroys what was made when a creation message refused the window.
HWND AbortCreation(HWND hwnd) {
  // The refused window still gets WM_DESTROY and WM_NCDESTROY. If its procedure has already
  // destroyed it, this call finds nothing and does no harm.
  DestroyWindow(hwnd);
  return 0;
}

void DestroyTree(Session& session, HWND hwnd);

void SendDestroyMessages(Session& session, HWND hwnd) {
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  // The procedure may have destroyed children itself; walk what is left.
  Window* w = session.Windows().Find(hwnd);
  if (w == nullptr) return;
  // A copy, because destroying a child changes the tree while the loop runs; handles already gone
  // are skipped by DestroyTree.
  const std::vector<HWND> children = w->children;
  for (const HWND child : children) DestroyTree(session, child);
}

// Clears input state, timers and queued messages that name the window, so that nothing stale
// reaches a later window if the handle is given out again. Runs before the handle is released.
void ForgetWindow(Session& session, HWND hwnd) {
  InputStatus& input = session.Input();
  if (input.focus == hwnd) input.focus = 0;
  if (input.capture == hwnd) input.capture = 0;
  if (input.lastClickWindow == hwnd) input.lastClickWindow = 0;
  if (input.active == hwnd) input.active = 0;
  session.Timers().KillAllOf(hwnd);
  session.Queue().DropFor(hwnd);
}

void DestroyTree(Session& session, HWND hwnd) {
  Window* w = session.Windows().Find(hwnd);
  if (w == nullptr || w->destroying) return;
  // Set before any message goes out, so a DestroyWindow call from inside WM_DESTROY returns at
  // once instead of recursing.
  w->destroying = true;
  for (const HWND owned : session.Windows().OwnedBy(hwnd)) DestroyTree(session, owned);
  SendDestroyMessages(session, hwnd);
  if (WindowOf(hwnd) == nullptr) return;
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  w = session.Windows().Find(hwnd);
  if (w == nullptr) return;
  // Children still listed now, such as ones created while the destroy messages ran, are removed
  // without messages of their own.
  const std::vector<HWND> remaining = w->children;
  for (const HWND child : remaining) {
    ForgetWindow(session, child);
    session.Windows().Remove(child);
    session.WindowHandles().Release(child);
  }
  if (w->menu != 0 && w->parent == 0) DestroyMenu(w->menu);
  ForgetWindow(session, hwnd);
  session.Windows().Remove(hwnd);
  session.WindowHandles().Release(hwnd);
  if (SessionLink* link = JoinedLink()) link->RemoveWindow(hwnd);
}

}  // namespace

// Gives nullptr for 0, for an unknown handle and when there is no session. The pointer must not be
// kept across a call that may destroy the window.
Window* WindowOf(HWND hwnd) {
  Session* session = CurrentSessionOrNull();
  return session != nullptr && hwnd != 0 ? session->Windows().Find(hwnd) : nullptr;
}

// Gives nullptr unless the link reports itself joined, so callers can take nullptr to mean that
// window handles are allocated locally.
SessionLink* JoinedLink() {
  Session* session = CurrentSessionOrNull();
  SessionLink* link = session != nullptr ? session->Link() : nullptr;
  return link != nullptr && link->Joined() ? link : nullptr;
}

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y, int width,
                    int height, HWND hwndParent, HMENU hMenu, HINSTANCE instance, void* param) {
  Session& session = CurrentSession();
  if (className == nullptr) return 0;
  const WNDCLASS* cls = session.Classes().Find(className);
  if (cls == nullptr) return 0;
  const bool child = (style & WS_CHILD) != 0;
  // Overlapped windows always have a caption and a border.
  if ((style & (WS_CHILD | WS_POPUP)) == 0) style |= WS_CAPTION | WS_CLIPSIBLINGS;
  // A child needs an existing parent, so 0 fails here. For other windows 0 means no owner and
  // passes both checks.
  if (child && WindowOf(hwndParent) == nullptr) return 0;
  if (hwndParent != 0 && WindowOf(hwndParent) == nullptr) return 0;
  // A joined process owns top-level windows only; their handles come from
  // the host, which lists them for the whole session.
  SessionLink* link = JoinedLink();
  if (link != nullptr && child) return 0;
  const HWND hwnd =
      link != nullptr ? link->AddWindow(className, title != nullptr ? title : "") : session.WindowHandles().Allocate();
  if (hwnd == 0) return 0;

  auto record = MakeWindowRecord(session, *cls, className, exStyle, title, style, hwndParent, hMenu, instance);
  record->hwnd = hwnd;
  if (child) {
    record->rect = {x == CW_USEDEFAULT ? 0 : x, y == CW_USEDEFAULT ? 0 : y, 0, 0};
    record->rect.right = record->rect.left + (width == CW_USEDEFAULT ? 0 : std::max(width, 0));
    record->rect.bottom = record->rect.top + (height == CW_USEDEFAULT ? 0 : std::max(height, 0));
  } else {
    record->rect = DefaultRect(session, x, y, width, height);
  }
  // WS_VISIBLE is held back until the creation messages are done, so the window stays hidden while
  // its procedure sets it up and ShowWindow makes the change. CREATESTRUCT still reports the
  // requested style.
  const DWORD visible = style & WS_VISIBLE;
  record->style &= ~WS_VISIBLE;
  Window& window = session.Windows().Add(std::move(record));
  UpdateNonClientGeometry(session, window);

  CREATESTRUCT cs;
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = hMenu;
  cs.hwndParent = hwndParent;
  // Position and size are the resolved ones, never CW_USEDEFAULT. The structure lives on this
  // stack frame, so a procedure must copy what it wants to keep beyond the creation messages.
  cs.x = window.rect.left;
  cs.y = window.rect.top;
  cs.cx = RectWidth(window.rect);
  cs.cy = RectHeight(window.rect);
  cs.style = static_cast<LONG>(style);
  cs.lpszName = title;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;
  const LPARAM csParam = reinterpret_cast<LPARAM>(&cs);
  // The refusal values differ: 0 from WM_NCCREATE, but -1 from WM_CREATE, where 0 means success.
  if (SendMessage(hwnd, WM_NCCREATE, 0, csParam) == 0) return AbortCreation(hwnd);
  if (SendMessage(hwnd, WM_CREATE, 0, csParam) == -1) return AbortCreation(hwnd);
  // The procedure may accept the window and yet have destroyed it during WM_CREATE.
  Window* created = WindowOf(hwnd);
  if (created == nullptr) return 0;
  SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
              MAKELPARAM(static_cast<WORD>(RectWidth(created->clientInWindow)),
                         static_cast<WORD>(RectHeight(created->clientInWindow))));
  SendMessage(hwnd, WM_MOVE, 0, MAKEPOINTLPARAM(created->rect.left, created->rect.top));
  if (visible != 0 && WindowOf(hwnd) != nullptr) ShowWindow(hwnd, SW_SHOW);
  session.GetDesktop().WindowListChanged();
  return WindowOf(hwnd) != nullptr ? hwnd : 0;
}

HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width, int height,
                  HWND hwndParent, HMENU hMenu, HINSTANCE instance, void* param) {
  return CreateWindowEx(0, className, title, style, x, y, width, height, hwndParent, hMenu, instance, param);
}

BOOL DestroyWindow(HWND hwnd) {
  Window* w = WindowOf(hwnd);
  if (w == nullptr) return FALSE;
  if (w->destroying) return TRUE;
  Session& session = CurrentSession();
  // Read before DestroyTree, which frees the record and clears the active window.
  const bool wasActive = session.Input().active == hwnd;
  const HWND owner = w->owner;
  const HWND parent = w->parent;
  const RECT rect = w->rect;
  const bool wasVisible = (w->style & WS_VISIBLE) != 0;
  DestroyTree(session, hwnd);
  if (parent != 0 && wasVisible) {
    if (Window* p = WindowOf(parent)) ExposeChildArea(session, *p, rect);
  }
  // The active window is also 0 when an owned window destroyed along with this one was active, so
  // a successor is needed then too.
  if (wasActive || session.Input().active == 0) {
    const HWND next = NextActiveWindow(session, hwnd, owner);
    if (next != 0) ActivateWindow(session, next);
  }
  session.GetDesktop().WindowListChanged();
  return TRUE;
}

BOOL IsWindow(HWND hwnd) {
  if (WindowOf(hwnd) != nullptr) return TRUE;
  SessionLink* link = JoinedLink();
  // In a joined process a handle without a local record may belong to another process, so the link
  // is asked.
  return link != nullptr && hwnd != 0 && link->WindowInfo(hwnd) ? TRUE : FALSE;
}

}  // namespace win
