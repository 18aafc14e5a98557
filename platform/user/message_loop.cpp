#include "platform/user/message_loop.h"

#include "platform/session/messages.h"
#include "platform/user/dispatch.h"
#include "platform/user/input_router.h"
#include "platform/user/window_internal.h"
#include "platform/user/window_styles.h"

namespace win {
namespace {

// Both limits at 0 mean no filter; otherwise both ends are included.
bool InFilter(UINT message, UINT filterMin, UINT filterMax) {
  return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
}

// The first window (parents before children, topmost first) with an
// update region, within filter (0: any).
HWND FindWindowToPaint(Session& session, HWND filter) {
  const auto& order = session.Windows().TopLevel();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    std::vector<HWND> pending{*it};
    // The list grows while it is walked, so parents come before their children. An index is used
    // because insert can invalidate iterators.
    for (std::size_t i = 0; i < pending.size(); ++i) {
      const Window* w = session.Windows().Find(pending[i]);
      // Skipping a hidden window also leaves out its children, which are not visible either.
      if (w == nullptr || (w->style & WS_VISIBLE) == 0) continue;
      if (!w->update.Empty() && (filter == 0 || filter == pending[i])) return pending[i];
      pending.insert(pending.end(), w->children.begin(), w->children.end());
    }
  }
  return 0;
}

// Time and cursor are those of this call: the moment of posting for a posted message, of retrieval
// for paint and timer messages. lParam stays 0 for the caller to fill in.
MSG MakeMessage(Session& session, HWND hwnd, UINT message, WPARAM wParam) {
  MSG msg;
  msg.hwnd = hwnd;
  msg.message = message;
  msg.wParam = wParam;
  msg.time = session.GetBackend().Now();
  msg.pt = session.Input().cursor;
  return msg;
}

bool FindMessage(Session& session, MSG* out, HWND hwnd, UINT filterMin, UINT filterMax, bool remove) {
  MessageQueue& queue = session.Queue();
  session.GetBackend().Poll();
  if (SessionLink* link = session.Link()) link->Serve();
  for (;;) {
    if (auto posted = queue.TakePosted(hwnd, filterMin, filterMax, remove)) {
      *out = *posted;
      return true;
    }
    if (!queue.HasInput() || hwnd != 0) break;
    // Raw input is routed even when the caller only peeks, because its target window is not known
    // before. Whatever routing posts is picked up by the next round, and messages outside the
    // filter stay queued.
    RouteInput(session, *queue.TakeInput());
    if (!queue.HasPosted()) continue;
  }
  // Reached only when no posted message matches, so messages posted before the quit request are
  // still delivered to an unfiltered loop.
  if (queue.QuitPending() && hwnd == 0) {
    *out = MakeMessage(session, 0, WM_QUIT, 0);
    if (remove) out->wParam = static_cast<WPARAM>(*queue.TakeQuit());
    else out->wParam = 0;
    return true;
  }
  // The remove flag plays no part: WM_PAINT is not queued but derived from the update region, and
  // is found again until that region is empty.
  if (InFilter(WM_PAINT, filterMin, filterMax)) {
    if (const HWND toPaint = FindWindowToPaint(session, hwnd)) {
      *out = MakeMessage(session, toPaint, WM_PAINT, 0);
      return true;
    }
  }
  if (InFilter(WM_TIMER, filterMin, filterMax)) {
    if (auto due = session.Timers().TakeDue(session.GetBackend().Now(), hwnd, remove)) {
      *out = MakeMessage(session, due->hwnd, WM_TIMER, due->id);
      return true;
    }
  }
  return false;
}

bool TakeMessage(Session& session, MSG* out, HWND hwnd, UINT filterMin, UINT filterMax, bool remove) {
  if (!FindMessage(session, out, hwnd, filterMin, filterMax, remove)) return false;
  // Peeking without removal leaves GetMessageTime unchanged.
  if (remove) session.Queue().NoteTaken(out->time);
  return true;
}

// Nothing to take: show the screen, and at the first idle moment write the
// start-up screenshot when one was asked for.
void OnIdle(Session& session) {
  session.GetDesktop().OnIdle();
  if (SessionLink* link = session.Link()) link->OnIdle();
}

// When the loop must look again even if nothing arrives: the next timer,
// or the link's next wake-up (a script's wait played for a peer).
std::optional<DWORD> NextWakeTime(Session& session) {
  std::optional<DWORD> due = session.Timers().NextDueTime();
  SessionLink* link = session.Link();
  const std::optional<DWORD> wake = link != nullptr ? link->WakeTime() : std::nullopt;
  if (!wake) return due;
  if (!due) return wake;
  // The signed difference stays right when the tick count wraps: wake 0x10 and due 0xFFFFFFF0
  // differ by +32, so due is the earlier one.
  return static_cast<LONG>(*wake - *due) < 0 ? wake : due;
}

}  // namespace

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (msg == nullptr) return FALSE;
  Session& session = CurrentSession();
  if (TakeMessage(session, msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0)) return TRUE;
  OnIdle(session);
  return FALSE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (msg == nullptr) return FALSE;
  Session& session = CurrentSession();
  for (;;) {
    if (TakeMessage(session, msg, hwnd, filterMin, filterMax, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
    OnIdle(session);
    // Idle work may have produced messages, so look once more before sleeping.
    if (TakeMessage(session, msg, hwnd, filterMin, filterMax, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
    if (!session.GetBackend().Wait(NextWakeTime(session))) {
      // Nothing can ever arrive (headless, no input source): end the loop.
      session.Queue().RequestQuit(0);
    }
  }
}

BOOL WaitMessage() {
  Session& session = CurrentSession();
  MSG msg;
  // Looks without removing, so the message is still there for the next GetMessage.
  if (TakeMessage(session, &msg, 0, 0, 0, false)) return TRUE;
  OnIdle(session);
  return session.GetBackend().Wait(NextWakeTime(session)) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (msg == nullptr || msg->message != WM_KEYDOWN) return FALSE;
  // Printable characters arrive as committed text; keys here type the
  // control characters only.
  WPARAM ch = 0;
  switch (msg->wParam) {
    case VK_RETURN: ch = '\r'; break;
    case VK_TAB: ch = '\t'; break;
    case VK_BACK: ch = 0x08; break;
    case VK_ESCAPE: ch = 0x1B; break;
    default: return FALSE;
  }
  // Posted rather than sent, so WM_CHAR is handled after the key message now being processed.
  PostMessage(msg->hwnd, WM_CHAR, ch, msg->lParam);
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  // Messages without a window, WM_QUIT among them, have no procedure to call.
  if (msg == nullptr || msg->hwnd == 0) return 0;
  return CallWindowProcedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A window of this session is called directly even when a link is joined.
  if (SessionLink* link = JoinedLink(); link != nullptr && WindowOf(hwnd) == nullptr) {
    return link->Send(hwnd, message, wParam, lParam);
  }
  return CallWindowProcedure(hwnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Session& session = CurrentSession();
  if (SessionLink* link = JoinedLink(); link != nullptr && hwnd != 0 && WindowOf(hwnd) == nullptr) {
    return link->Post(hwnd, message, wParam, lParam);
  }
  // A zero hwnd is allowed and queues a message that belongs to no window; an unknown handle is
  // refused.
  if (hwnd != 0 && WindowOf(hwnd) == nullptr) return FALSE;
  MSG msg = MakeMessage(session, hwnd, message, wParam);
  msg.lParam = lParam;
  session.Queue().Post(msg);
  return TRUE;
}

void PostQuitMessage(int exitCode) { CurrentSession().Queue().RequestQuit(exitCode); }

DWORD GetTickCount() { return CurrentSession().GetBackend().Now(); }

DWORD GetMessageTime() { return CurrentSession().Queue().LastTakenTime(); }

}  // namespace win
