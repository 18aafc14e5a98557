#include "platform/user/menu_tracker.h"

#include <memory>
#include <optional>
#include <vector>

#include "platform/kernel/translation.h"
#include "platform/session/messages.h"
#include "platform/user/input_state.h"
#include "platform/user/menu.h"
#include "platform/user/menu_drop_down.h"
#include "platform/user/message_loop.h"
#include "platform/user/non_client_geometry.h"
#include "platform/user/rect.h"
#include "platform/user/system_text.h"
#include "platform/user/window.h"
#include "platform/user/window_internal.h"

namespace win {
namespace {

struct OpenLevel {
  // On the heap because the window keeps a raw pointer to it; the view's address must not change
  // when the vector of levels moves its elements.
  std::unique_ptr<DropDownView> view;
  HWND window = 0;
};

class MenuTracker {
 public:
  MenuTracker(Session& session, HWND owner, bool system, bool rightButtonTracks = true)
      : session_(session), owner_(owner), system_(system), rightButtonTracks_(rightButtonTracks) {}

  // With openItem, as after a mouse press, that item's drop-down opens at once; without it, only
  // the first bar item is selected and the keys decide what follows.
  void StartBar(HWND barWindow, std::optional<int> openItem) {
    barWindow_ = barWindow;
    bar_ = GetMenu(barWindow);
    if (openItem) {
      SelectBar(*openItem);
      OpenBarDropDown(false);
    } else {
      SelectBar(0);
    }
  }

  void StartPopup(HMENU menu, POINT at) { OpenLevelAt(menu, at, false); }

  bool HasLevels() const { return !levels_.empty(); }

  void Run() {
    // With the capture, presses outside the menu windows reach this loop too and can close the
    // menu.
    const HWND captureWindow = barWindow_ != 0 ? barWindow_ : owner_;
    SetCapture(captureWindow);
    MSG msg;
    while (!done_) {
      if (!GetMessage(&msg, 0, 0, 0)) {
        // This loop has consumed the quit message, so it is posted again for the loop outside.
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      if (!IsWindow(owner_)) break;
      if (msg.message >= WM_MOUSEMOVE && msg.message <= WM_MBUTTONUP) {
        Mouse(msg.message);
      } else if (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCRBUTTONUP) {
        // Maps non-client mouse messages onto their client counterparts, which follow in the same
        // order: WM_NCLBUTTONDOWN, one past WM_NCMOUSEMOVE, becomes WM_LBUTTONDOWN, one past
        // WM_MOUSEMOVE.
        Mouse(msg.message - WM_NCMOUSEMOVE + WM_MOUSEMOVE);
      } else if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
        Key(static_cast<UINT>(msg.wParam));
      } else if (msg.message != WM_KEYUP && msg.message != WM_SYSKEYUP && msg.message != WM_CHAR) {
        // Paints, timers and the like are dispatched as usual, so windows stay alive while a menu
        // is open. Key releases and characters are dropped, so they do not reach the focus window.
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
    }
    Finish();
  }

 private:
  const MenuData* Menu(HMENU menu) const { return session_.Menus().Find(menu); }

  // Bar item rectangles in screen coordinates.
  std::vector<RECT> BarItemsOnScreen() const {
    const Window* w = session_.Windows().Find(barWindow_);
    const MenuData* bar = Menu(bar_);
    // Empty when the window or its menu has gone; callers then find no item.
    if (w == nullptr || bar == nullptr) return {};
    const NonClientLayout layout =
        LayoutNonClient(w->style, w->exStyle, true, RectWidth(w->rect), RectHeight(w->rect), session_.Metrics());
    std::vector<RECT> items = LayoutMenuBar(*bar, layout.menuBar, SystemTextWidth);
    // The layout is relative to the window's corner, so it is shifted by the window's position.
    for (RECT& r : items) r = RectOffset(r, w->rect.left, w->rect.top);
    return items;
  }

  void SelectBar(int item) {
    barSelected_ = item;
    if (Window* w = session_.Windows().Find(barWindow_)) {
      // The window's frame takes the highlighted item from this field; -1 removes the highlight.
      w->menuBarHot = item;
      DrawMenuBar(barWindow_);
    }
  }

  void CloseLevelsFrom(std::size_t first) {
    while (levels_.size() > first) {
      // Deepest first, and each window before its view, because the window still points to the
      // view.
      DestroyWindow(levels_.back().window);
      levels_.pop_back();
    }
  }

  void OpenLevelAt(HMENU menu, POINT at, bool selectFirst) {
    OpenLevel level;
    level.view = std::make_unique<DropDownView>();
    level.view->menu = menu;
    level.window = OpenDropDown(session_, *level.view, at);
    // On failure the local level frees its view and the stack stays unchanged, which StartPopup's
    // callers detect through HasLevels.
    if (level.window == 0) return;
    if (selectFirst) {
      if (const MenuData* data = Menu(menu)) {
        // Starting at -1 in direction +1 finds the first item that is not a separator.
        SelectDropDownItem(level.window, *level.view, NextSelectableItem(*data, -1, 1));
      }
    }
    levels_.push_back(std::move(level));
  }

  void OpenBarDropDown(bool selectFirst) {
    CloseLevelsFrom(0);
    const std::vector<RECT> items = BarItemsOnScreen();
    const HMENU sub = GetSubMenu(bar_, barSelected_);
    // A bar item that is a plain command has no sub-menu: the previous drop-down is already closed
    // and none replaces it.
    if (sub == 0 || barSelected_ < 0 || static_cast<std::size_t>(barSelected_) >= items.size()) return;
    const RECT& r = items[static_cast<std::size_t>(barSelected_)];
    OpenLevelAt(sub, {r.left, r.bottom + session_.Metrics().border}, selectFirst);
  }

  void OpenSubMenu(std::size_t level, bool selectFirst) {
    OpenLevel& l = levels_[level];
    const int item = l.view->selected;
    const HMENU sub = GetSubMenu(l.view->menu, item);
    // Also covers a selection of -1, so the item index used below is valid.
    if (sub == 0) return;
    // Pops only deeper levels, so l stays valid; after OpenLevelAt it must not be used, as adding
    // a level can move the vector's elements.
    CloseLevelsFrom(level + 1);
    const RECT window = session_.Windows().ScreenRect(l.window);
    const RECT& r = l.view->layout.items[static_cast<std::size_t>(item)];
    // Overlaps the parent window by two pixels at its right edge, level with the chosen row.
    OpenLevelAt(sub, {window.right - 2, window.top + r.top}, selectFirst);
  }

  // The deepest level whose window holds p, and the item there.
  std::optional<std::pair<std::size_t, int>> LevelAt(POINT p) const {
    // Runs from the deepest level outwards, so where a sub-menu overlaps its parent the sub-menu
    // gets the point. On a window's border the level is found but the item is -1.
    for (std::size_t i = levels_.size(); i-- > 0;) {
      const RECT client = session_.Windows().ClientScreenRect(levels_[i].window);
      if (RectContains(session_.Windows().ScreenRect(levels_[i].window), p)) {
        const POINT local{p.x - client.left, p.y - client.top};
        return std::make_pair(i, ItemAtPoint(levels_[i].view->layout.items, local));
      }
    }
    return std::nullopt;
  }

  void Hover(std::size_t level, int item) {
    OpenLevel& l = levels_[level];
    // Select first, then cut the deeper levels, then open the new item's sub-menu: this leaves
    // only sub-menus that belong to the current selection.
    SelectDropDownItem(l.window, *l.view, item);
    CloseLevelsFrom(level + 1);
    if (item >= 0 && GetSubMenu(l.view->menu, item) != 0) OpenSubMenu(level, false);
  }

  void Choose(std::size_t level, int item) {
    const MenuData* data = Menu(levels_[level].view->menu);
    if (data == nullptr || item < 0) return;
    const MenuItem& it = data->items[static_cast<std::size_t>(item)];
    // Items that cannot be chosen leave the loop running and the menu open.
    if ((it.flags & (MF_SEPARATOR | MF_POPUP | MF_GRAYED | MF_DISABLED)) != 0) return;
    chosen_ = it.id;
    done_ = true;
  }

  // A bar item without a drop-down is a command of its own.
  bool ChooseBarCommand(int item) {
    const MenuData* bar = Menu(bar_);
    if (bar == nullptr || item < 0 || static_cast<std::size_t>(item) >= bar->items.size()) return false;
    const MenuItem& it = bar->items[static_cast<std::size_t>(item)];
    if ((it.flags & (MF_POPUP | MF_SEPARATOR | MF_GRAYED | MF_DISABLED)) != 0) return false;
    chosen_ = it.id;
    done_ = true;
    return true;
  }

  void Mouse(UINT message) {
    // Taken from the session in screen coordinates, because client and non-client messages carry
    // their positions in different systems.
    const POINT p = session_.Input().cursor;
    const auto at = LevelAt(p);
    // Without right-button tracking the right button neither selects nor
    // chooses an item; pressed outside the menus it still closes them.
    if (!rightButtonTracks_ && at && (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP)) return;
    const int barItem = barWindow_ != 0 ? ItemAtPoint(BarItemsOnScreen(), p) : -1;
    if (message == WM_MOUSEMOVE) {
      if (at) {
        // Moving onto a border clears the selection once; with nothing selected there is nothing
        // to do.
        if (at->second >= 0 || levels_[at->first].view->selected >= 0) Hover(at->first, at->second);
      } else if (barItem >= 0 && barItem != barSelected_ && (HasLevels() || session_.Input().buttons[0])) {
        // Sliding along the bar switches drop-downs only while one is open or the left button is
        // held; otherwise the keyboard selection stays put.
        SelectBar(barItem);
        OpenBarDropDown(false);
      }
    } else if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) {
      if (at) {
        Hover(at->first, at->second);
      } else if (barItem >= 0) {
        if (barItem == barSelected_ && HasLevels()) {
          // Pressing the bar item whose drop-down is open closes the menu.
          done_ = true;
        } else {
          SelectBar(barItem);
          OpenBarDropDown(false);
        }
      } else {
        done_ = true;
      }
    } else if (message == WM_LBUTTONUP || message == WM_RBUTTONUP) {
      // A release over an item chooses it, which allows both press-drag-release and two separate
      // clicks. A release on the bar item that was just pressed leaves its drop-down open, since
      // ChooseBarCommand refuses sub-menu items.
      if (at && at->second >= 0) {
        Choose(at->first, at->second);
      } else if (!at && barItem >= 0 && barItem == barSelected_) {
        ChooseBarCommand(barItem);
      }
    }
  }

  void MoveOnBar(int step) {
    const MenuData* bar = Menu(bar_);
    if (bar == nullptr) return;
    // The neighbour opens only if a drop-down was open before; otherwise just the highlight moves.
    const bool reopen = HasLevels();
    SelectBar(NextSelectableItem(*bar, barSelected_, step));
    if (reopen) OpenBarDropDown(true);
  }

  void Key(UINT vk) {
    const bool onBarOnly = levels_.empty();
    OpenLevel* deepest = onBarOnly ? nullptr : &levels_.back();
    const MenuData* data = deepest != nullptr ? Menu(deepest->view->menu) : nullptr;
    switch (vk) {
      case VK_ESCAPE:
        // With a bar, Esc closes even the last drop-down and leaves the bar selected, and the next
        // Esc ends tracking. A pop-up menu has no bar to return to, so Esc on its only level ends
        // it.
        if (levels_.size() > (barWindow_ != 0 ? 0u : 1u)) {
          CloseLevelsFrom(levels_.size() - 1);
        } else {
          done_ = true;
        }
        break;
      case VK_MENU:
      case VK_F10: done_ = true; break;
      case VK_UP:
      case VK_DOWN:
        if (onBarOnly && barWindow_ != 0) {
          OpenBarDropDown(true);
        } else if (data != nullptr) {
          // With nothing selected yet, Down takes the first item and Up the last.
          SelectDropDownItem(deepest->window, *deepest->view,
                             NextSelectableItem(*data, deepest->view->selected, vk == VK_DOWN ? 1 : -1));
        }
        break;
      case VK_RIGHT:
        if (deepest != nullptr && GetSubMenu(deepest->view->menu, deepest->view->selected) != 0) {
          // Right enters a sub-menu if the selected item has one; otherwise it moves on to the
          // next bar item.
          OpenSubMenu(levels_.size() - 1, true);
        } else if (barWindow_ != 0) {
          MoveOnBar(1);
        }
        break;
      case VK_LEFT:
        // Left leaves one sub-menu at a time; from the first drop-down it moves along the bar
        // instead.
        if (levels_.size() > 1) {
          CloseLevelsFrom(levels_.size() - 1);
        } else if (barWindow_ != 0) {
          MoveOnBar(-1);
        }
        break;
      case VK_RETURN:
        if (onBarOnly && barWindow_ != 0) {
          // An item that is no enabled command is tried as a drop-down.
          if (!ChooseBarCommand(barSelected_)) OpenBarDropDown(true);
        } else if (deepest != nullptr) {
          if (GetSubMenu(deepest->view->menu, deepest->view->selected) != 0) {
            OpenSubMenu(levels_.size() - 1, true);
          } else {
            Choose(levels_.size() - 1, deepest->view->selected);
          }
        }
        break;
      default: break;
    }
  }

  void Finish() {
    CloseLevelsFrom(0);
    const HWND captureWindow = barWindow_ != 0 ? barWindow_ : owner_;
    // Released only if the capture is still the one taken in Run; another window may have taken it
    // since.
    if (GetCapture() == captureWindow) ReleaseCapture();
    if (barWindow_ != 0) SelectBar(-1);
    // Posted last, so the owner handles the command with the menu closed and the highlight gone.
    // Only the id is passed on, so the menu itself may be destroyed before the message is handled.
    if (chosen_ && IsWindow(owner_)) PostMessage(owner_, system_ ? WM_SYSCOMMAND : WM_COMMAND, *chosen_, 0);
  }

  Session& session_;
  HWND owner_;
  bool system_;
  bool rightButtonTracks_;
  // 0 while a pop-up menu is tracked; tests on it tell the two modes apart.
  HWND barWindow_ = 0;
  HMENU bar_ = 0;
  int barSelected_ = -1;
  std::vector<OpenLevel> levels_;
  bool done_ = false;
  // Optional rather than 0 for none, so that a command with id 0 can still be chosen.
  std::optional<UINT> chosen_;
};

}  // namespace

// pressScreen is the pressed point for a mouse start, or null to start with the first item
// selected and nothing open.
void TrackMenuBar(HWND hwnd, const POINT* pressScreen) {
  Session& session = CurrentSession();
  Window* top = session.Windows().TopLevelOf(hwnd);
  // The count is -1 for a missing menu, so this test also guarantees that the lookup of the bar
  // below succeeds.
  if (top == nullptr || GetMenuItemCount(top->menu) <= 0) return;
  MenuTracker tracker(session, top->hwnd, false);
  std::optional<int> item;
  if (pressScreen != nullptr) {
    const NonClientLayout layout = LayoutNonClient(top->style, top->exStyle, true, RectWidth(top->rect),
                                                   RectHeight(top->rect), session.Metrics());
    const POINT local{pressScreen->x - top->rect.left, pressScreen->y - top->rect.top};
    const MenuData* bar = session.Menus().Find(top->menu);
    item = ItemAtPoint(LayoutMenuBar(*bar, layout.menuBar, SystemTextWidth), local);
    // A press on the empty part of the bar starts no tracking.
    if (*item < 0) return;
  }
  tracker.StartBar(top->hwnd, item);
  tracker.Run();
}

void TrackSystemMenu(HWND hwnd) {
  Session& session = CurrentSession();
  Window* w = WindowOf(hwnd);
  if (w == nullptr) return;
  const HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, SC_CLOSE, Tr("閉じる(C)"));
  const NonClientLayout layout = LayoutNonClient(w->style, w->exStyle, w->parent == 0 && w->menu != 0,
                                                 RectWidth(w->rect), RectHeight(w->rect), session.Metrics());
  const RECT screen = session.Windows().ScreenRect(hwnd);
  MenuTracker tracker(session, hwnd, true);
  tracker.StartPopup(menu, {screen.left + layout.sysMenuBox.left, screen.top + layout.sysMenuBox.bottom});
  if (tracker.HasLevels()) tracker.Run();
  DestroyMenu(menu);
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  Session& session = CurrentSession();
  const MenuData* data = session.Menus().Find(menu);
  if (data == nullptr || !IsWindow(owner)) return FALSE;
  // The window is its items plus a border on each side.
  const int width =
      LayoutDropDown(*data, session.Metrics().menu, SystemTextWidth).client.cx + 2 * session.Metrics().border;
  if ((flags & TPM_RIGHTALIGN) != 0) {
    // With a width of 120, x = 300 becomes 180 here and 240 when centred; OpenDropDown then keeps
    // the window on the screen.
    x -= width;
  } else if ((flags & TPM_CENTERALIGN) != 0) {
    x -= width / 2;
  }
  MenuTracker tracker(session, owner, false, (flags & TPM_RIGHTBUTTON) != 0);
  tracker.StartPopup(menu, {x, y});
  if (!tracker.HasLevels()) return FALSE;
  tracker.Run();
  // TRUE tells that the menu was shown, even if it was dismissed without a choice.
  return TRUE;
}

}  // namespace win
