// make_icon_png SIZE OUT.png: writes the editor's icon KAVICON as a
// SIZE x SIZE PNG with its transparency, for the desktop's icon theme. The
// icon is drawn at that size from the same art, not enlarged from the
// 32-pixel one, so its edges stay smooth.
#include <charconv>
#include <cstdio>
#include <string_view>

#include "platform/gdi/png_file.h"
#include "resources/icon_art.h"

namespace {

constexpr int kSmallest = 16;
constexpr int kLargest = 1024;

win::Surface EditorIcon(int size) {
  const std::vector<std::uint32_t> pixels = kavora::EditorIconPixels(size);
  win::Surface icon = win::MakeSurface(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) icon.At(x, y) = pixels[static_cast<std::size_t>(y * size + x)];
  }
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view size = argc == 3 ? argv[1] : "";
  int pixels = 0;
  const auto [end, ec] = std::from_chars(size.data(), size.data() + size.size(), pixels);
  if (ec != std::errc() || end != size.data() + size.size() || pixels < kSmallest || pixels > kLargest) {
    std::fprintf(stderr, "usage: %s SIZE OUT.png   (SIZE from 16 to 1024)\n", argc > 0 ? argv[0] : "make_icon_png");
    return 2;
  }
  if (!win::WritePng(EditorIcon(pixels), argv[2], win::PngAlpha::Keep)) {
    std::fprintf(stderr, "make_icon_png: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
