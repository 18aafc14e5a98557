// The pixels of a drawn text block, for the text tests: which pixels hold
// glyphs (anything not black) and how far the glyphs reach.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "image/image_block.h"
#include "image/memory_guard.h"
#include "tests/app/editor_harness.h"
#include "tests/app/panel_driver.h"

namespace kavora::testing {

struct TextBlockPixels {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // row by row from the top

  bool Glyph(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)] != Rgb{}; }
  int GlyphCount() const {
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [](const Rgb& p) { return p != Rgb{}; }));
  }
  // Every pixel within distance r of (x, y) lies in the block and is a
  // glyph pixel (glyph) or black (!glyph).
  bool Uniform(int x, int y, int r, bool glyph) const {
    for (int dy = -r; dy <= r; ++dy) {
      for (int dx = -r; dx <= r; ++dx) {
        const int u = x + dx;
        const int v = y + dy;
        if (u < 0 || v < 0 || u >= width || v >= height || Glyph(u, v) != glyph) return false;
      }
    }
    return true;
  }
  // First and last column (columns) or row holding glyph pixels; -1 when none.
  std::pair<int, int> Span(bool columns) const {
    int first = -1;
    int last = -1;
    const int n = columns ? width : height;
    const int across = columns ? height : width;
    for (int i = 0; i < n; ++i) {
      bool any = false;
      for (int k = 0; k < across && !any; ++k) any = columns ? Glyph(i, k) : Glyph(k, i);
      if (any && first < 0) first = i;
      if (any) last = i;
    }
    return {first, last};
  }
};

// The block's pixels (empty for block 0); the block is freed.
inline TextBlockPixels TakeTextBlock(ImageBlock block) {
  TextBlockPixels taken;
  if (block == 0) return taken;
  const win::SIZE size = ImageSizeOf(block);
  taken.width = size.cx;
  taken.height = size.cy;
  taken.pixels = PixelsOf(block);
  GmemFree(block);
  return taken;
}

}  // namespace kavora::testing
