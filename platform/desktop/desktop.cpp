/*
 * Keeps a screen surface composed from the surfaces of the visible top-level windows, redoing just
 * the damaged parts. Compose gathers damage by comparing the windows with those of the last
 * composition and by adding what open device contexts can draw on; ComposeDamage then fills it
 * from the topmost window down. damage_ is what must be composed again, unpresented_ what the
 * backend has yet to receive. OnIdle drives both steps, and on its first run may also write a
 * screenshot and end the message loop.
 */
#include "platform/desktop/desktop.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/desktop/taskbar.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_object_table.h"
#include "platform/gdi/png_file.h"
#include "platform/user/message_loop.h"
#include "platform/user/non_client_painting.h"
#include "platform/user/paint.h"
#include "platform/user/rect.h"
#include "platform/user/session.h"
#include "platform/user/window_styles.h"
#include "platform/user/window_internal.h"

namespace win {
namespace {

// A damage of more pieces than this is kept as its bounding rectangle, so
// that uniting stays cheap whatever the program draws.
constexpr std::size_t kMostDamagePieces = 64;

}  // namespace

bool Desktop::ShownWindow::operator==(const ShownWindow& other) const {
  return hwnd == other.hwnd && EqualRect(&rect, &other.rect) && surface == other.surface &&
         surfaceWidth == other.surfaceWidth && surfaceHeight == other.surfaceHeight;
}

// Uses the surface's size rather than the window rectangle's, so that copies stay within the
// pixels that exist.
RECT Desktop::ShownWindow::Covered() const {
  return {rect.left, rect.top, rect.left + surfaceWidth, rect.top + surfaceHeight};
}

Desktop::Desktop(Session& session)
    : session_(session),
      screen_(MakeSurface(session.Options().screenWidth, session.Options().screenHeight, kDesktopBackground)),
      unpresented_(SurfaceBounds(screen_)) {}

void Desktop::CreateShellWindows() {
  if (session_.Options().system == 95) taskbar_ = CreateTaskbar(session_);
}

const Surface& Desktop::Compose() {
  // Pending frames are painted into the window surfaces first, so that the copy to the screen
  // below includes them.
  for (const HWND hwnd : session_.Windows().TopLevel()) {
    Window* w = session_.Windows().Find(hwnd);
    if (w != nullptr && (w->style & WS_VISIBLE) != 0 && w->surface != nullptr) PaintPendingNonClient(session_, *w);
  }
  std::vector<ShownWindow> now = ShownWindows();
  DamageChangesSince(composed_, now);
  // Drawing through an open context is not reported one call at a time, so all it could have
  // touched counts as changed.
  CurrentGdiTable().ForEachContext([this](const DeviceContext& dc) { DamageContext(dc); });
  ComposeDamage(now);
  composed_ = std::move(now);
  dirty_ = false;
  return screen_;
}

std::vector<Desktop::ShownWindow> Desktop::ShownWindows() {
  std::vector<ShownWindow> shown;
  for (const HWND hwnd : session_.Windows().TopLevel()) {
    const Window* w = session_.Windows().Find(hwnd);
    if (w == nullptr || (w->style & WS_VISIBLE) == 0 || w->surface == nullptr) continue;
    // The surface size is stored beside the pointer because composed_ may outlast the surface.
    // DamageChangesSince compares such old pointers but does not follow them.
    shown.push_back({hwnd, w->rect, w->surface.get(), w->surface->width, w->surface->height});
  }
  return shown;
}

// A window that went or came, or changed place, size or surface, damages
// where it was and where it is; two windows whose order turned damage
// where they overlap.
void Desktop::DamageChangesSince(const std::vector<ShownWindow>& before, const std::vector<ShownWindow>& now) {
  std::map<HWND, std::size_t> beforeIndex;
  for (std::size_t i = 0; i < before.size(); ++i) beforeIndex[before[i].hwnd] = i;
  std::map<HWND, std::size_t> nowIndex;
  for (std::size_t i = 0; i < now.size(); ++i) nowIndex[now[i].hwnd] = i;
  for (const ShownWindow& old : before) {
    const auto it = nowIndex.find(old.hwnd);
    if (it == nowIndex.end() || now[it->second] != old) Damage(old.Covered());
  }
  for (const ShownWindow& shown : now) {
    const auto it = beforeIndex.find(shown.hwnd);
    if (it == beforeIndex.end() || before[it->second] != shown) Damage(shown.Covered());
  }
  for (std::size_t lower = 0; lower < now.size(); ++lower) {
    const auto wasLower = beforeIndex.find(now[lower].hwnd);
    if (wasLower == beforeIndex.end()) continue;
    for (std::size_t upper = lower + 1; upper < now.size(); ++upper) {
      const auto wasUpper = beforeIndex.find(now[upper].hwnd);
      // Goes on only if the window now above was below before. With A, B turned into B, A, lower
      // is B (was 1) and upper is A (was 0), so their overlap is damaged.
      if (wasUpper == beforeIndex.end() || wasUpper->second > wasLower->second) continue;
      Damage(RectIntersection(now[lower].Covered(), now[upper].Covered()));
      // The old overlap counts too, as the windows may also have moved.
      Damage(RectIntersection(before[wasLower->second].Covered(), before[wasUpper->second].Covered()));
    }
  }
}

void Desktop::DamageDrawableBy(HDC dc) {
  if (const DeviceContext* context = DeviceContextOf(dc)) DamageContext(*context);
}

void Desktop::DamageContext(const DeviceContext& dc) {
  // Memory contexts draw off the screen, so they damage nothing.
  if (dc.memory || dc.target == nullptr) return;
  POINT at{};
  if (dc.target != &screen_) {
    const auto& order = session_.Windows().TopLevel();
    const auto owner = std::find_if(order.begin(), order.end(), [&](HWND hwnd) {
      const Window* w = session_.Windows().Find(hwnd);
      return w != nullptr && w->surface.get() == dc.target;
    });
    if (owner == order.end()) return;  // a surface of another session
    const Window* w = session_.Windows().Find(*owner);
    at = {w->rect.left, w->rect.top};
  }
  Region drawable = dc.visible;
  // The clip happens in surface coordinates, so it must come before the shift to screen
  // coordinates.
  drawable.Intersect(SurfaceBounds(*dc.target));
  drawable.Offset(at.x, at.y);
  for (const RECT& r : drawable.Rects()) Damage(r);
}

void Desktop::Damage(const RECT& screenRect) {
  if (RectEmpty(screenRect)) return;
  damage_.Unite(screenRect);
  if (damage_.Rects().size() > kMostDamagePieces) damage_ = Region(damage_.Bounds());
}

// Each damaged pixel from the topmost window covering it, else the
// background.
void Desktop::ComposeDamage(const std::vector<ShownWindow>& windows) {
  // The damage is taken over and reset at once, since a moved-from region cannot be relied on to
  // be empty.
  Region area = std::move(damage_);
  damage_ = Region();
  area.Intersect(SurfaceBounds(screen_));
  if (area.Empty()) return;
  const RECT composed = area.Bounds();
  // Presentation works with one rectangle, which grows over several compositions until OnIdle
  // hands it on.
  UnionRect(&unpresented_, &unpresented_, &composed);
  for (auto it = windows.rbegin(); it != windows.rend() && !area.Empty(); ++it) {
    const RECT covered = it->Covered();
    Region part = area;
    part.Intersect(covered);
    for (const RECT& r : part.Rects()) {
      // Screen coordinates become surface coordinates: for a window at left 100, screen column 120
      // is read from column 20.
      CopySurfaceRect(screen_, {r.left, r.top}, *it->surface, RectOffset(r, -it->rect.left, -it->rect.top));
    }
    // What this window covers is settled, so lower windows cannot overwrite it and the loop can
    // stop once nothing is left.
    area.Subtract(covered);
  }
  for (const RECT& r : area.Rects()) FillSurfaceRect(screen_, r, kDesktopBackground);
}

void Desktop::WindowListChanged() {
  dirty_ = true;
  if (taskbar_ != 0 && session_.Windows().Find(taskbar_) != nullptr) InvalidateRect(taskbar_, nullptr, TRUE);
}

RECT Desktop::WorkArea() const {
  RECT area{0, 0, screen_.width, screen_.height};
  // The area ends at the taskbar's top edge, which takes the bar to lie along the bottom; without
  // a taskbar the whole screen remains.
  if (const Window* bar = session_.Windows().Find(taskbar_)) area.bottom = bar->rect.top;
  return area;
}

void Desktop::OnIdle() {
  if (dirty_) Compose();
  if (!RectEmpty(unpresented_)) {
    session_.GetBackend().Present(screen_, unpresented_);
    // Emptied after presenting, so an idle pass without new damage sends nothing to the backend.
    unpresented_ = {};
  }
  if (idleSeen_) return;
  // The screenshot belongs to the first idle pass alone, when the messages queued at the start
  // have been handled.
  idleSeen_ = true;
  const std::string& path = session_.Options().screenshotPath;
  if (path.empty()) return;
  const bool written = WritePng(Compose(), path);
  if (!written) std::fprintf(stderr, "kavora: cannot write the screenshot %s\n", path.c_str());
  // The exit code tells the result: 0 if the file was written, 1 if not.
  PostQuitMessage(written ? 0 : 1);
}

}  // namespace win
