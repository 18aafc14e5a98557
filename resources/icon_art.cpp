/*
 * Draws three icons pixel by pixel into a square Canvas and returns the rows from top to bottom as
 * one vector. Each icon function paints from back to front, since a later Put replaces the earlier
 * pixel without blending. What is never painted stays transparent.
 */
#include "resources/icon_art.h"

#include <cmath>

namespace kavora {
namespace {

constexpr std::uint32_t kClear = 0x00000000;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kRed = 0xFFFF0000;

// Channels are not clamped: each must lie in 0..255, or its bits spill into the neighbouring
// channel.
constexpr std::uint32_t Opaque(int r, int g, int b) {
  return 0xFF000000u | (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
         static_cast<std::uint32_t>(b);
}

class Canvas {
 public:
  Canvas() : pixels_(kIconSize * kIconSize, kClear) {}
  // Points outside the canvas are dropped, so shapes may overlap the edge.
  void Put(int x, int y, std::uint32_t p) {
    if (x >= 0 && x < kIconSize && y >= 0 && y < kIconSize) pixels_[static_cast<std::size_t>(y * kIconSize + x)] = p;
  }
  // Right and bottom are exclusive, so Fill(20, 6, 25, 11) covers 5 x 5 pixels.
  void Fill(int left, int top, int right, int bottom, std::uint32_t p) {
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) Put(x, y, p);
    }
  }
  void Frame(int left, int top, int right, int bottom, std::uint32_t p) {
    Fill(left, top, right, top + 1, p);
    Fill(left, bottom - 1, right, bottom, p);
    Fill(left, top, left + 1, bottom, p);
    Fill(right - 1, top, right, bottom, p);
  }
  // Moves the pixels out, so the canvas is finished after this call.
  std::vector<std::uint32_t> Take() { return std::move(pixels_); }

 private:
  std::vector<std::uint32_t> pixels_;
};

// The dashed selection: two pixels red, two black, around the rectangle.
void DashedFrame(Canvas& c, int left, int top, int right, int bottom) {
  int step = 0;
  // One counter runs clockwise through all four sides, so the dashes continue round the corners.
  // The loops below visit each corner once; a 16 x 16 frame takes 60 steps, a multiple of 4, so
  // the pattern closes without a seam.
  const auto dash = [&](int x, int y) { c.Put(x, y, (step++ / 2) % 2 == 0 ? kRed : kBlack); };
  for (int x = left; x < right; ++x) dash(x, top);
  for (int y = top + 1; y < bottom; ++y) dash(right - 1, y);
  for (int x = right - 2; x >= left; --x) dash(x, bottom - 1);
  for (int y = bottom - 2; y > top; --y) dash(left, y);
}

}  // namespace

std::vector<std::uint32_t> EditorIconPixels() {
  Canvas c;
  for (int y = 3; y < 29; ++y) {
    for (int x = 3; x < 29; ++x) {
      // y grows downwards, so a positive sine raises the land: at x = 6 the term is 3 and land
      // starts at row 18.
      const bool land = y > 20 - static_cast<int>(4 * std::sin(x / 4.0));
      c.Put(x, y, land ? Opaque(40 + 2 * x, 120 + y, 50) : Opaque(60 + 5 * y, 120 + 4 * y, 230));
    }
  }
  c.Fill(20, 6, 25, 11, Opaque(255, 220, 60));  // the sun
  c.Frame(1, 1, 31, 31, Opaque(40, 40, 90));
  c.Frame(2, 2, 30, 30, Opaque(192, 192, 192));
  DashedFrame(c, 7, 9, 23, 25);
  return c.Take();
}

std::vector<std::uint32_t> HuetabIconPixels() {
  Canvas c;
  c.Fill(2, 2, 30, 30, kWhite);
  for (int i = 2; i < 30; i += 7) {
    c.Fill(i, 2, i + 1, 30, Opaque(200, 200, 200));
    c.Fill(2, i, 30, i + 1, Opaque(200, 200, 200));
  }
  const double gammas[] = {0.45, 1.0, 2.2};
  const std::uint32_t colours[] = {Opaque(220, 0, 0), Opaque(0, 160, 0), Opaque(0, 0, 220)};
  for (int k = 0; k < 3; ++k) {
    for (int x = 0; x < 28; ++x) {
      // v runs from 0 to 1, so the curves all meet at (2, 29) and (29, 2). For gamma 2.2 and x =
      // 13, v is about 0.20 and the point lands in row 24.
      const double v = std::pow(x / 27.0, gammas[k]);
      c.Put(2 + x, 29 - static_cast<int>(std::lround(v * 27.0)), colours[k]);
    }
  }
  c.Frame(1, 1, 31, 31, kBlack);
  return c.Take();
}

std::vector<std::uint32_t> XshareIconPixels() {
  Canvas c;
  const std::uint32_t block = Opaque(30, 90, 180);
  const std::uint32_t band = Opaque(250, 200, 40);
  c.Fill(2, 4, 13, 28, block);
  c.Fill(19, 4, 30, 28, block);
  c.Frame(2, 4, 13, 28, kBlack);
  c.Frame(19, 4, 30, 28, kBlack);
  c.Fill(4, 14, 11, 18, band);
  c.Fill(21, 14, 28, 18, band);
  // Arrows both ways between the blocks.
  for (int x = 13; x < 19; ++x) {
    c.Put(x, 10, kBlack);
    c.Put(x, 22, kBlack);
  }
  // Arrowheads: the upper one points right with its tip at x = 18, the lower one left with its tip
  // at x = 13.
  for (int d = 1; d <= 2; ++d) {
    c.Put(18 - d, 10 - d, kBlack);
    c.Put(18 - d, 10 + d, kBlack);
    c.Put(13 + d, 22 - d, kBlack);
    c.Put(13 + d, 22 + d, kBlack);
  }
  return c.Take();
}

}  // namespace kavora
