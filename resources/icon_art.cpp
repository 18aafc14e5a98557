/*
 * Draws the programs' icons in code, as rows of 32-bit pixels with alpha in the top byte. The
 * editor icon is a function of position that Render samples at whatever size is asked for. The
 * other two are drawn pixel by pixel on a Canvas of fixed size, where later strokes cover earlier
 * ones, so the order of the calls decides what stays visible.
 */
#include "resources/icon_art.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kavora {
namespace {

constexpr std::uint32_t kClear = 0x00000000;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// Packs the channels as 0xAARRGGBB with full alpha: Opaque(30, 90, 180) is 0xFF1E5AB4. Each
// channel must lie in 0..255, or it would spill into its neighbour.
constexpr std::uint32_t Opaque(int r, int g, int b) {
  return 0xFF000000u | (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
         static_cast<std::uint32_t>(b);
}

class Canvas {
 public:
  Canvas() : pixels_(kIconSize * kIconSize, kClear) {}
  // Points off the grid are dropped, so shapes may run over the edge without harm to other rows.
  void Put(int x, int y, std::uint32_t p) {
    if (x >= 0 && x < kIconSize && y >= 0 && y < kIconSize) pixels_[static_cast<std::size_t>(y * kIconSize + x)] = p;
  }
  // The right and bottom edges are exclusive: Fill(2, 4, 13, 28, p) covers columns 2 to 12 and
  // rows 4 to 27.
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
  // Moves the pixels out, so the canvas must not be drawn on afterwards.
  std::vector<std::uint32_t> Take() { return std::move(pixels_); }

 private:
  std::vector<std::uint32_t> pixels_;
};

// The editor's art as a drawing over the 32 x 32 grid of art units, so that
// every size is drawn at its own resolution: colour (alpha 0 outside) at a
// point (u, v) of the grid.
struct Sample {
  double r = 0, g = 0, b = 0, a = 0;  // alpha-weighted channels, alpha 0..1
};

Sample Paint(double r, double g, double b) { return {r, g, b, 1}; }

bool Inside(double u, double v, double left, double top, double right, double bottom) {
  return u >= left && u < right && v >= top && v < bottom;
}

// The dashed selection around [7, 23) x [9, 25), one unit wide: two units
// red, two black, counted clockwise along the middle of the line from the
// top-left corner.
std::optional<Sample> SelectionDash(double u, double v) {
  constexpr double left = 7, top = 9, right = 23, bottom = 25;
  if (!Inside(u, v, left, top, right, bottom) || Inside(u, v, left + 1, top + 1, right - 1, bottom - 1)) {
    return std::nullopt;
  }
  // The middle line of the band is 15 units long on each side. The four branches join up at the
  // corners, and the full round of 60 units holds 15 dash pairs of 4 units, so the pattern closes
  // without a broken dash.
  const double width = right - left - 1;
  const double height = bottom - top - 1;
  double along = 0;
  if (v < top + 1) along = u - left;
  else if (u >= right - 1) along = width + (v - top);
  else if (v >= bottom - 1) along = width + height + (right - u);
  else along = 2 * width + height + (bottom - v);
  // At along = 5, floor(5 / 2) = 2 is even and gives red; at 7 it is 3 and gives black.
  const bool red = static_cast<long>(std::floor(along / 2)) % 2 == 0;
  return red ? Paint(255, 0, 0) : Paint(0, 0, 0);
}

Sample EditorArtAt(double u, double v) {
  // The tests go from the outside in: transparent margin, dark outline, grey rim, then the
  // picture. The dash is tested before sun and land, so it lies on top of both.
  if (!Inside(u, v, 1, 1, 31, 31)) return {};
  if (!Inside(u, v, 2, 2, 30, 30)) return Paint(40, 40, 90);
  if (!Inside(u, v, 3, 3, 29, 29)) return Paint(192, 192, 192);
  if (const std::optional<Sample> dash = SelectionDash(u, v)) return *dash;
  constexpr double sunU = 22.5, sunV = 8.5, sunRadius = 2.5;
  if ((u - sunU) * (u - sunU) + (v - sunV) * (v - sunV) < sunRadius * sunRadius) return Paint(255, 220, 60);
  // v grows downwards, so a smaller limit means higher ground: the hill peaks near u = 6.3 at v =
  // 16.5 and dips near u = 18.8 to v = 24.5.
  const bool land = v > 20.5 - 4 * std::sin(u / 4.0);
  return land ? Paint(40 + 2 * u, 120 + v, 50) : Paint(60 + 5 * v, 120 + 4 * v, 230);
}

// The average of 4 x 4 samples spread over each pixel: smooth edges at
// every size.
std::vector<std::uint32_t> Render(int size, Sample (*art)(double, double)) {
  constexpr int kSamples = 4;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), kClear);
  // Art units per pixel: a 16 pixel icon steps 2 units a pixel, and its first pixel samples u at
  // 0.25, 0.75, 1.25 and 1.75.
  const double unit = static_cast<double>(kIconSize) / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Sample sum;
      for (int j = 0; j < kSamples; ++j) {
        for (int i = 0; i < kSamples; ++i) {
          const Sample s = art((x + (i + 0.5) / kSamples) * unit, (y + (j + 0.5) / kSamples) * unit);
          // Colours are weighted by alpha, so transparent samples do not darken the edge.
          sum = {sum.r + s.r * s.a, sum.g + s.g * s.a, sum.b + s.b * s.a, sum.a + s.a};
        }
      }
      // A wholly transparent pixel stays clear, which also avoids dividing by zero in channel.
      if (sum.a == 0) continue;
      const auto channel = [&](double c) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(c / sum.a, 0.0, 255.0)));
      };
      // Alpha is the covered share of the 16 samples: 8 opaque ones give 127.5, rounded to 128.
      // The colour channels are not multiplied by it.
      const auto alpha = static_cast<std::uint32_t>(std::lround(255 * sum.a / (kSamples * kSamples)));
      pixels[static_cast<std::size_t>(y * size + x)] =
          alpha << 24 | channel(sum.r) << 16 | channel(sum.g) << 8 | channel(sum.b);
    }
  }
  return pixels;
}

}  // namespace

std::vector<std::uint32_t> EditorIconPixels(int size) { return Render(size, EditorArtAt); }

std::vector<std::uint32_t> HuetabIconPixels() {
  Canvas c;
  c.Fill(2, 2, 30, 30, kWhite);
  // Grid lines fall at 2, 9, 16 and 23.
  for (int i = 2; i < 30; i += 7) {
    c.Fill(i, 2, i + 1, 30, Opaque(200, 200, 200));
    c.Fill(2, i, 30, i + 1, Opaque(200, 200, 200));
  }
  const double gammas[] = {0.45, 1.0, 2.2};
  const std::uint32_t colours[] = {Opaque(220, 0, 0), Opaque(0, 160, 0), Opaque(0, 0, 220)};
  for (int k = 0; k < 3; ++k) {
    for (int x = 0; x < 28; ++x) {
      // x / 27 runs from 0 to 1, so the three curves share both end points, where the last one
      // drawn shows. At x = 13 they rise 19, 13 and 5 pixels above row 29.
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
  // The frames follow the fills because they cover the outermost pixels of each block.
  c.Frame(2, 4, 13, 28, kBlack);
  c.Frame(19, 4, 30, 28, kBlack);
  c.Fill(4, 14, 11, 18, band);
  c.Fill(21, 14, 28, 18, band);
  // Arrows both ways between the blocks.
  for (int x = 13; x < 19; ++x) {
    c.Put(x, 10, kBlack);
    c.Put(x, 22, kBlack);
  }
  // Arrow heads: the upper one has its tip at column 18 and points right, the lower one has its
  // tip at column 13 and points left.
  for (int d = 1; d <= 2; ++d) {
    c.Put(18 - d, 10 - d, kBlack);
    c.Put(18 - d, 10 + d, kBlack);
    c.Put(13 + d, 22 - d, kBlack);
    c.Put(13 + d, 22 + d, kBlack);
  }
  return c.Take();
}

}  // namespace kavora
