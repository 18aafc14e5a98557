#include "platform/user/icon.h"

#include <map>
#include <string>

#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace win {
namespace {

// Icons are part of the program file, so one table serves the process.
struct IconTable {
  std::vector<std::vector<std::uint32_t>> icons;
  std::map<std::string, std::size_t> byName;
};

constexpr HICON kFirstIcon = 0x5000;

IconTable& Table() {
  static IconTable table;
  return table;
}

HICON HandleOf(std::size_t index) { return static_cast<HICON>(kFirstIcon + index); }

// The plain application icon: a small window with a blue caption.
std::vector<std::uint32_t> ApplicationIcon() {
  std::vector<std::uint32_t> pixels(kIconPixels * kIconPixels, 0);
  for (int y = 4; y < 28; ++y) {
    for (int x = 2; x < 30; ++x) {
      const bool edge = x == 2 || x == 29 || y == 4 || y == 27;
      const bool caption = y < 10;
      pixels[static_cast<std::size_t>(y * kIconPixels + x)] =
          edge ? 0xFF000000 : caption ? 0xFF000080 : 0xFFFFFFFF;
    }
  }
  return pixels;
}

HICON Register(const std::string& name, std::vector<std::uint32_t> pixels) {
  IconTable& table = Table();
  pixels.resize(kIconPixels * kIconPixels, 0);
  const auto it = table.byName.find(name);
  if (it != table.byName.end()) {
    table.icons[it->second] = std::move(pixels);
    return HandleOf(it->second);
  }
  table.icons.push_back(std::move(pixels));
  table.byName[name] = table.icons.size() - 1;
  return HandleOf(table.icons.size() - 1);
}

}  // namespace

void RegisterIconResource(const char* name, std::vector<std::uint32_t> pixels) {
  if (name != nullptr) Register(name, std::move(pixels));
}

HICON LoadIcon(HINSTANCE, const char* name) {
  if (name == nullptr) return 0;
  const IconTable& table = Table();
  const auto it = table.byName.find(name);
  return it == table.byName.end() ? 0 : HandleOf(it->second);
}

HICON LoadIcon(HINSTANCE, int systemIcon) {
  if (systemIcon != IDI_APPLICATION) return 0;
  // System icons live under names no resource can take.
  const std::string name = "#" + std::to_string(systemIcon);
  if (const HICON icon = LoadIcon(0, name.c_str())) return icon;
  return Register(name, ApplicationIcon());
}

const std::vector<std::uint32_t>* IconPixels(HICON icon) {
  const IconTable& table = Table();
  if (icon < kFirstIcon) return nullptr;
  const auto index = static_cast<std::size_t>(icon - kFirstIcon);
  return index < table.icons.size() ? &table.icons[index] : nullptr;
}

HICON GetClassIcon(HWND hwnd) {
  WNDCLASS wc;
  const std::string name = GetClassName(hwnd);
  if (name.empty() || !GetClassInfo(0, name.c_str(), &wc)) return 0;
  return wc.hIcon;
}

}  // namespace win
