// ScaleImage written out per destination pixel with reads clamped to the
// source, the blend in its plain form: the reference the resize tests
// compare with. Returns the destination's pixels as the scale makes them;
// the destination itself is not changed.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "image/image_block.h"
#include "image/memory_guard.h"
#include "tests/common/test_images.h"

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
  auto read = [&](int x, int y) { return GetImagePixel(s, std::clamp(x, 0, sw - 1), std::clamp(y, 0, sh - 1)); };
  for (int i = -(dh / 2); i < dh - dh / 2; ++i)
    for (int j = -(dw / 2); j < dw - dw / 2; ++j) {
      double u = j * xf, v = i * yf;
      int lx = static_cast<int>(std::floor(u)), ly = static_cast<int>(std::floor(v));
      double fx = u - lx, fy = v - ly;
      int ax = sw / 2 + lx, ay = sh / 2 + ly;
      std::int32_t p00 = read(ax, ay), p10 = read(ax + 1, ay), p01 = read(ax, ay + 1), p11 = read(ax + 1, ay + 1);
      int ch[3];
      for (int k = 0; k < 3; ++k) {
        int shift = 8 * k;
        double a = (p00 >> shift) & 255, b = (p10 >> shift) & 255, c = (p01 >> shift) & 255, e = (p11 >> shift) & 255;
        int value = static_cast<int>(((1 - fx) * a + fx * b) * (1 - fy) + fy * ((1 - fx) * c + fx * e));
        ch[k] = value < 0 ? 0 : value > 255 ? 255 : value;
      }
      out[PixelIndex(dw, dw / 2 + j, dh / 2 + i)] = MakeColour(ch[0], ch[1], ch[2]);
    }
  GmemUnlock(dst);
  GmemUnlock(src);
  return out;
}

}  // namespace kavora::testing
