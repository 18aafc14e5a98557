#include "ops/ysh_tone.h"

#include <cmath>
#include <vector>

#include "image/region_clip.h"
#include "image/memory_guard.h"
#include "image/parallel_rows.h"
#include "ops/pixel_arithmetic.h"

namespace kavora {
namespace {

constexpr double kDegreesPerRadian = 57.29577951471995;
constexpr double kRadiansPerDegree = 0.017453292519444445;
constexpr double kRedOverGreen = 0.5084745762711864;
constexpr double kBlueOverGreen = 0.1864406779661017;

struct Parameters {
  std::int16_t brightness;
  std::int16_t saturation;
  std::int16_t hue;
};

// A direct-mapped cache of converted colours: an exact shortcut, since each
// result depends only on the pixel's own colour.
class ColourCache {
 public:
  ColourCache() : entries_(kEntries) {}
  template <typename Convert>
  std::int32_t Get(std::uint32_t colour, Convert convert) {
    Entry& e = entries_[(colour * 2654435761u) >> (32 - kBits)];
    if (e.key != (colour | kValid)) {
      e.key = colour | kValid;
      e.value = convert();
    }
    return e.value;
  }

 private:
  static constexpr int kBits = 16;
  static constexpr std::size_t kEntries = std::size_t{1} << kBits;
  static constexpr std::uint32_t kValid = 1u << 24;
  struct Entry {
    std::uint32_t key = 0;
    std::int32_t value = 0;
  };
  std::vector<Entry> entries_;
};

void ToneBand(const PixelCursor& c, const ImageRegion& region, const RegionWalk& walk, const Parameters& p, int first,
              int last) {
  ColourCache cache;
  for (int j = first; j < last; ++j) {
    std::uint8_t* px = ImageRow(c, region.y + j) + 3 * (region.x + walk.columns.first);
    for (int n = walk.columns.Count(); n > 0; --n, px += 3) {
      std::uint32_t colour = static_cast<std::uint32_t>(MakeColour(px[2], px[1], px[0]));
      std::int32_t out =
          cache.Get(colour, [&] { return YshToneColour(px[2], px[1], px[0], p.brightness, p.saturation, p.hue); });
      px[0] = static_cast<std::uint8_t>(ColourBlue(static_cast<std::uint32_t>(out)));
      px[1] = static_cast<std::uint8_t>(ColourGreen(static_cast<std::uint32_t>(out)));
      px[2] = static_cast<std::uint8_t>(ColourRed(static_cast<std::uint32_t>(out)));
    }
  }
}

}  // namespace

std::int32_t YshToneColour(int red, int green, int blue, std::int16_t brightness, std::int16_t saturation,
                           std::int16_t hue) {
  double r = red;
  double g = green;
  double b = blue;
  double y = 0.3 * r + 0.59 * g + 0.11 * b;
  double dR = r - y;
  double dB = b - y;
  double s = std::sqrt(dR * dR + dB * dB);
  double h = 0;
  if (s > 0) {
    h = std::atan2(dR, dB) * kDegreesPerRadian;
    if (h < 0) h = h + 360;
  }
  if (saturation != 100) s = saturation * 0.01 * s;
  h = hue + h;
  if (h < 0) h = h + 360;
  if (h > 360) h = h - 360;
  double t = kRadiansPerDegree * h;
  double dR2 = std::sin(t) * s;
  double dB2 = std::cos(t) * s;
  double d = kBlueOverGreen * dB2 + kRedOverGreen * dR2;
  std::int32_t outR;
  std::int32_t outG;
  std::int32_t outB;
  if (brightness == 100) {
    outR = static_cast<std::int32_t>(dR2 + y);
    outG = static_cast<std::int32_t>(y - d);
    outB = static_cast<std::int32_t>(dB2 + y);
  } else {
    outR = static_cast<std::int32_t>((dR2 + y) * brightness * 0.01);
    outG = static_cast<std::int32_t>((y - d) * brightness * 0.01);
    outB = static_cast<std::int32_t>((dB2 + y) * brightness * 0.01);
  }
  return MakeColour(ClampChannel(outR), ClampChannel(outG), ClampChannel(outB));
}

int YshTone(const ImageRegion& region, std::int16_t brightness, std::int16_t saturation, std::int16_t hue) {
  PixelCursor c;
  if (LockImage(region.image, c) == 0) return 0;
  RegionWalk walk = ClipRegion(c, region.x, region.y, region.width, region.height);
  if (!walk.Empty()) {
    Parameters p{brightness, saturation, hue};
    ParallelRows(walk.rows.first, walk.rows.last, walk.columns.Count(),
                 [&](int first, int last) { ToneBand(c, region, walk, p, first, last); });
  }
  GmemUnlock(region.image);
  return 1;
}

}  // namespace kavora
