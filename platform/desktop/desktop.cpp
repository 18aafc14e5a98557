#include "platform/desktop/desktop.h"

#include <cstdio>

#include "platform/desktop/taskbar.h"
#include "platform/gdi/png_file.h"
#include "platform/user/message_loop.h"
#include "platform/user/non_client_painting.h"
#include "platform/user/paint.h"
#include "platform/user/session.h"
#include "platform/user/window_styles.h"
#include "platform/user/window_internal.h"

namespace win {

Desktop::Desktop(Session& session)
    : session_(session),
      screen_(MakeSurface(session.Options().screenWidth, session.Options().screenHeight, kDesktopBackground)) {}

void Desktop::CreateShellWindows() {
  if (session_.Options().system == 95) taskbar_ = CreateTaskbar(session_);
}

const Surface& Desktop::Compose() {
  FillSurfaceRect(screen_, SurfaceBounds(screen_), kDesktopBackground);
  for (const HWND hwnd : session_.Windows().TopLevel()) {
    Window* w = session_.Windows().Find(hwnd);
    if (w == nullptr || (w->style & WS_VISIBLE) == 0 || w->surface == nullptr) continue;
    PaintPendingNonClient(session_, *w);
    CopySurfaceRect(screen_, {w->rect.left, w->rect.top}, *w->surface, SurfaceBounds(*w->surface));
  }
  dirty_ = false;
  return screen_;
}

void Desktop::WindowListChanged() {
  dirty_ = true;
  if (taskbar_ != 0 && session_.Windows().Find(taskbar_) != nullptr) InvalidateRect(taskbar_, nullptr, TRUE);
}

RECT Desktop::WorkArea() const {
  RECT area{0, 0, screen_.width, screen_.height};
  if (const Window* bar = session_.Windows().Find(taskbar_)) area.bottom = bar->rect.top;
  return area;
}

void Desktop::OnIdle() {
  if (dirty_) session_.GetBackend().Present(Compose());
  if (idleSeen_) return;
  idleSeen_ = true;
  const std::string& path = session_.Options().screenshotPath;
  if (path.empty()) return;
  const bool written = WritePng(Compose(), path);
  if (!written) std::fprintf(stderr, "kavora: cannot write the screenshot %s\n", path.c_str());
  PostQuitMessage(written ? 0 : 1);
}

}  // namespace win
