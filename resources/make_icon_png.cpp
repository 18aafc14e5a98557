// make_icon_png SIZE OUT.png: writes the editor's icon KAVICON as a
// SIZE x SIZE PNG with its transparency, for the desktop's icon theme.
// SIZE is a whole multiple of the 32-pixel art; each pixel of the art
// becomes a square block, so every size shows the same drawing.
#include <charconv>
#include <cstdio>
#include <string_view>

#include "platform/gdi/png_file.h"
#include "resources/icon_art.h"

namespace {

win::Surface ScaledEditorIcon(int factor) {
  const std::vector<std::uint32_t> art = kavora::EditorIconPixels();
  win::Surface icon = win::MakeSurface(kavora::kIconSize * factor, kavora::kIconSize * factor);
  for (int y = 0; y < icon.height; ++y) {
    for (int x = 0; x < icon.width; ++x) {
      icon.At(x, y) = art[static_cast<std::size_t>((y / factor) * kavora::kIconSize + x / factor)];
    }
  }
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view size = argc == 3 ? argv[1] : "";
  int pixels = 0;
  const auto [end, ec] = std::from_chars(size.data(), size.data() + size.size(), pixels);
  if (ec != std::errc() || end != size.data() + size.size() || pixels <= 0 || pixels > 1024 ||
      pixels % kavora::kIconSize != 0) {
    std::fprintf(stderr, "usage: %s SIZE OUT.png   (SIZE a multiple of 32, at most 1024)\n",
                 argc > 0 ? argv[0] : "make_icon_png");
    return 2;
  }
  if (!win::WritePng(ScaledEditorIcon(pixels / kavora::kIconSize), argv[2], win::PngAlpha::Keep)) {
    std::fprintf(stderr, "make_icon_png: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
