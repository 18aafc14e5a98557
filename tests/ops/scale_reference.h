// ScaleImage written out per destination pixel with checked reads, the
// blend in its plain form: the reference the resize tests compare with.
// Returns the destination's pixels as the scale leaves them (unvisited
// pixels keep their value); the destination itself is not changed.
#pragma once

#include <cstdint>
#include <vector>

#include "image/image_block.h"
#include "image/memory_guard.h"

namespace kavora::testing {

inline std::vector<std::int32_t> ReferenceScale(ImageBlock dst, ImageBlock src) {
  PixelCursor s, d;
  LockImage(src, s);
  LockImage(dst, d);
  int sw = s.width, sh = s.height, dw = d.width, dh = d.height;
  int px = static_cast<int>(static_cast<double>(dw) / sw * 100);
  int py = static_cast<int>(static_cast<double>(dh) / sh * 100);
  double xf = (px == 0 || px == 100) ? 1 : 100.0 / px;
  double yf = (py == 0 || py == 100) ? 1 : 100.0 / py;
  std::vector<std::int32_t> out(static_cast<std::size_t>(dw * dh));
  for (int y = 0; y < dh; ++y)
    for (int x = 0; x < dw; ++x) out[y * dw + x] = GetImagePixel(d, x, y);
  auto read = [&](int x, int y) {
    std::int32_t p = GetImagePixel(s, x, y);
    return p == -1 ? 0 : p;
  };
  for (int i = -(dh / 2); i < dh / 2; ++i)
    for (int j = -(dw / 2); j < dw / 2; ++j) {
      double u = j * xf, v = i * yf;
      int lx = u <= 0 ? static_cast<int>(u - 1) : static_cast<int>(u);
      int ly = v <= 0 ? static_cast<int>(v - 1) : static_cast<int>(v);
      double fx = u - lx, fy = v - ly;
      std::int32_t colour = 0;
      if (-(sh / 2) <= ly && ly < sh / 2 && -(sw / 2) <= lx && lx < sw / 2) {
        int ax = sw / 2 + lx, ay = sh / 2 + ly;
        std::int32_t p00 = read(ax, ay), p10 = read(ax + 1, ay), p01 = read(ax, ay + 1), p11 = read(ax + 1, ay + 1);
        int ch[3];
        for (int k = 0; k < 3; ++k) {
          int shift = 8 * k;
          double a = (p00 >> shift) & 255, b = (p10 >> shift) & 255, c = (p01 >> shift) & 255,
                 e = (p11 >> shift) & 255;
          int value = static_cast<int>(((1 - fx) * a + fx * b) * (1 - fy) + fy * ((1 - fx) * c + fx * e));
          ch[k] = value < 0 ? 0 : value > 255 ? 255 : value;
        }
        colour = MakeColour(ch[0], ch[1], ch[2]);
      }
      out[(dh / 2 + i) * dw + (dw / 2 + j)] = colour;
    }
  GmemUnlock(dst);
  GmemUnlock(src);
  return out;
}

}  // namespace kavora::testing
