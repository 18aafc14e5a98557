#include <algorithm>
#include <array>
#include <vector>

#include "image/image_lock.h"
#include "image/parallel_rows.h"
#include "ops/copy_region.h"
#include "ops/fill_region.h"
#include "ops/scale_image.h"

namespace kavora {
namespace {

struct AndRule {
  static std::uint8_t Apply(std::uint8_t d, std::uint8_t s) { return static_cast<std::uint8_t>(d & s); }
};

struct FadeOrRule {
  static std::uint8_t Apply(std::uint8_t d, std::uint8_t s) { return static_cast<std::uint8_t>(kFaded[d] | s); }
  // d * 8 / 10 for every channel value.
  static constexpr std::array<std::uint8_t, 256> kFaded = [] {
    std::array<std::uint8_t, 256> t{};
    for (int v = 0; v < 256; ++v) t[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(v * 8 / 10);
    return t;
  }();
};

// First source row whose destination row dh * y / sh is at least row.
int FirstSourceRow(int row, int dh, int sh) { return (row * sh + dh - 1) / dh; }

// Every source pixel, rows from the top and pixels from the left, combined
// into destination pixel (dw * x / sw, dh * y / sh). Worker threads take
// bands of destination rows, each with the source rows that land in it, so
// every destination pixel still sees its source pixels in the same order.
template <typename Rule>
void CombineInto(const PixelCursor& to, const PixelCursor& from) {
  std::vector<int> column(static_cast<std::size_t>(from.width));
  for (int x = 0; x < from.width; ++x) column[static_cast<std::size_t>(x)] = to.width * x / from.width;
  ParallelRows(0, to.height, from.width * from.height / to.height, [&](int firstRow, int lastRow) {
    int last = std::min<int>(from.height, FirstSourceRow(lastRow, to.height, from.height));
    for (int y = FirstSourceRow(firstRow, to.height, from.height); y < last; ++y) {
      const std::uint8_t* in = ImageRow(from, y);
      std::uint8_t* out = ImageRow(to, to.height * y / from.height);
      for (int x = 0; x < from.width; ++x, in += 3) {
        std::uint8_t* d = out + 3 * column[static_cast<std::size_t>(x)];
        d[0] = Rule::Apply(d[0], in[0]);
        d[1] = Rule::Apply(d[1], in[1]);
        d[2] = Rule::Apply(d[2], in[2]);
      }
    }
  });
}

template <typename Rule>
int Reduce(ImageBlock destination, ImageBlock source) {
  std::int16_t dw = 0, dh = 0, sw = 0, sh = 0;
  if (GetImageSize(destination, dw, dh) == 0 || GetImageSize(source, sw, sh) == 0) return 0;
  if (dw == sw && dh == sh) return CopyRegion({destination, 0, 0, dw, dh}, {source, 0, 0, sw, sh});
  FillRegion({destination, 0, 0, dw, dh}, 255, 255, 255);
  ImagePairLock lock(destination, source);
  if (!lock.Locked()) return 0;
  const PixelCursor& to = lock.Destination();
  const PixelCursor& from = lock.Source();
  if (to.bitsPerPixel == 24 && from.bitsPerPixel == 24 && to.width > 0 && to.height > 0) CombineInto<Rule>(to, from);
  return 1;
}

}  // namespace

int ReduceAnd(ImageBlock destination, ImageBlock source) { return Reduce<AndRule>(destination, source); }

int ReduceFadeOr(ImageBlock destination, ImageBlock source) { return Reduce<FadeOrRule>(destination, source); }

}  // namespace kavora
