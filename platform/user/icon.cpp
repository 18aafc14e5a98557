/*
 * Looks up icons in the session's resource store by name. Named icons must have been registered
 * first, while the system icon is drawn and stored on its first request.
 */
#include "platform/user/icon.h"

#include <string>

#include "platform/user/resource_store.h"
#include "platform/user/session.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace win {
namespace {

// The plain application icon: a small window with a blue caption.
std::vector<std::uint32_t> ApplicationIcon() {
  std::vector<std::uint32_t> pixels(kIconPixels * kIconPixels, 0);
  for (int y = 4; y < 28; ++y) {
    for (int x = 2; x < 30; ++x) {
      // The edge test is applied before the caption, so the black frame also runs round the blue
      // rows 5 to 9. Pixels outside the frame keep 0 and stay transparent.
      const bool edge = x == 2 || x == 29 || y == 4 || y == 27;
      const bool caption = y < 10;
      pixels[static_cast<std::size_t>(y * kIconPixels + x)] =
          edge ? 0xFF000000 : caption ? 0xFF000080 : 0xFFFFFFFF;
    }
  }
  return pixels;
}

}  // namespace

void RegisterIconResource(const char* name, std::vector<std::uint32_t> pixels) {
  if (name != nullptr) CurrentSession().Resources().AddIcon(name, std::move(pixels));
}

HICON LoadIcon(HINSTANCE, const char* name) {
  return name == nullptr ? 0 : CurrentSession().Resources().Icon(name);
}

HICON LoadIcon(HINSTANCE, int systemIcon) {
  if (systemIcon != IDI_APPLICATION) return 0;
  // System icons live under names no resource can take.
  const std::string name = "#" + std::to_string(systemIcon);
  // Looking the name up first means the picture is added only once, and later calls return the
  // handle already stored.
  ResourceStore& resources = CurrentSession().Resources();
  if (const HICON icon = resources.Icon(name)) return icon;
  return resources.AddIcon(name, ApplicationIcon());
}

const std::vector<std::uint32_t>* IconPixels(HICON icon) { return CurrentSession().Resources().IconPixels(icon); }

HICON GetClassIcon(HWND hwnd) {
  WNDCLASS wc;
  const std::string name = GetClassName(hwnd);
  // An empty class name or an unknown class both give 0, so wc is read only after GetClassInfo has
  // filled it.
  if (name.empty() || !GetClassInfo(0, name.c_str(), &wc)) return 0;
  return wc.hIcon;
}

}  // namespace win
