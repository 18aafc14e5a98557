/*
 * Owns the window records in a map keyed by handle and keeps the z-order apart from it, as handle
 * lists: topLevel_ here and children in each parent. Add and Remove keep the map and these lists
 * in step, and Raise reorders topLevel_ so that owned windows move with their owner. The geometry
 * and visibility queries climb the parent handles through Find until no parent is found.
 */
#include "platform/user/window_tree.h"

#include <algorithm>

#include "platform/gdi/device_context.h"
#include "platform/user/window_styles.h"

namespace win {
namespace {

bool IsTopmost(const Window* w) { return w != nullptr && (w->exStyle & WS_EX_TOPMOST) != 0; }

}  // namespace

Window* WindowTree::Find(HWND hwnd) {
  const auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : it->second.get();
}

const Window* WindowTree::Find(HWND hwnd) const {
  const auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : it->second.get();
}

Window& WindowTree::Add(std::unique_ptr<Window> window) {
  // The record stays at this address when the pointer moves into the map, so the reference holds
  // until the window is removed.
  Window& added = *window;
  const HWND hwnd = window->hwnd;
  windows_[hwnd] = std::move(window);
  if (added.parent != 0) {
    if (Window* parent = Find(added.parent)) parent->children.push_back(hwnd);
  } else {
    topLevel_.push_back(hwnd);
    // Appending alone would put an ordinary window above the topmost ones; Raise moves it below
    // them.
    Raise(hwnd);
  }
  return added;
}

void WindowTree::Remove(HWND hwnd) {
  Window* w = Find(hwnd);
  if (w == nullptr) return;
  if (w->parent != 0) {
    if (Window* parent = Find(w->parent)) std::erase(parent->children, hwnd);
  }
  std::erase(topLevel_, hwnd);
  // Must precede the erase, which frees the surface along with the record.
  DetachSurfaceDCs(w->surface.get());
  windows_.erase(hwnd);
}

std::vector<HWND> WindowTree::OwnedBy(HWND owner) const {
  std::vector<HWND> owned;
  for (const HWND h : topLevel_) {
    const Window* w = Find(h);
    if (w != nullptr && w->owner == owner) owned.push_back(h);
  }
  return owned;
}

void WindowTree::Raise(HWND hwnd) {
  Window* w = Find(hwnd);
  if (w == nullptr || w->parent != 0) return;
  HWND root = hwnd;
  while (const Window* r = Find(root)) {
    if (r->owner == 0 || Find(r->owner) == nullptr) break;
    root = r->owner;
  }
  const auto raiseGroup = [this](HWND top) {
    // The window and every window it owns, directly or not, keeping their order.
    std::vector<HWND> group{top};
    // Indexed because push_back may reallocate group during the walk; the membership test keeps a
    // window from being added twice.
    for (std::size_t i = 0; i < group.size(); ++i) {
      for (const HWND owned : OwnedBy(group[i])) {
        if (std::find(group.begin(), group.end(), owned) == group.end()) group.push_back(owned);
      }
    }
    std::vector<HWND> ordered;
    for (const HWND h : topLevel_) {
      if (std::find(group.begin(), group.end(), h) != group.end()) ordered.push_back(h);
    }
    std::erase_if(topLevel_, [&](HWND h) { return std::find(ordered.begin(), ordered.end(), h) != ordered.end(); });
    auto at = topLevel_.end();
    if (!IsTopmost(Find(top))) {
      // An ordinary group goes just below the first topmost window: raising A in [A, B, T], with T
      // topmost, gives [B, A, T].
      at = std::find_if(topLevel_.begin(), topLevel_.end(), [this](HWND h) { return IsTopmost(Find(h)); });
    }
    topLevel_.insert(at, ordered.begin(), ordered.end());
  };
  raiseGroup(root);
  // The second pass lifts the window above its siblings. If R owns P and Q, raising P in [R, P, Q,
  // X] gives [X, R, P, Q], then [X, R, Q, P].
  if (root != hwnd) raiseGroup(hwnd);
}

Window* WindowTree::TopLevelOf(HWND hwnd) {
  Window* w = Find(hwnd);
  while (w != nullptr && w->parent != 0) w = Find(w->parent);
  return w;
}

POINT WindowTree::ClientOffset(HWND hwnd) const {
  const Window* w = Find(hwnd);
  if (w == nullptr) return {};
  return {w->clientInWindow.left, w->clientInWindow.top};
}

RECT WindowTree::ScreenRect(HWND hwnd) const {
  const Window* w = Find(hwnd);
  if (w == nullptr) return {};
  RECT r = w->rect;
  for (const Window* p = Find(w->parent); p != nullptr; p = Find(p->parent)) {
    // A child's rect is relative to its parent's client area, so both offsets count: child left
    // 10, parent left 100 and client left 4 give 114.
    const LONG dx = p->rect.left + p->clientInWindow.left;
    const LONG dy = p->rect.top + p->clientInWindow.top;
    r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
  }
  return r;
}

RECT WindowTree::ClientScreenRect(HWND hwnd) const {
  const Window* w = Find(hwnd);
  if (w == nullptr) return {};
  const RECT s = ScreenRect(hwnd);
  return {s.left + w->clientInWindow.left, s.top + w->clientInWindow.top, s.left + w->clientInWindow.right,
          s.top + w->clientInWindow.bottom};
}

bool WindowTree::ReallyVisible(HWND hwnd) const {
  for (const Window* w = Find(hwnd); w != nullptr; w = Find(w->parent)) {
    if ((w->style & WS_VISIBLE) == 0) return false;
  }
  // The loop also ends at once for an unknown handle, which must not count as visible.
  return Find(hwnd) != nullptr;
}

// Visits in handle order, not z-order. The visitor must not remove the window it is given, as that
// would invalidate the loop's iterator.
void WindowTree::ForEach(const std::function<void(Window&)>& visit) {
  for (auto& [hwnd, window] : windows_) visit(*window);
}

}  // namespace win
